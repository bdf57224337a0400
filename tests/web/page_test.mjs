// node page_test.mjs SITE_DIR LINUX_BIN_DIR SRAND_DRAWS_WASM [--browser chromium|firefox]
//                    [--screenshots DIR]
// The web build's page in a headless browser (Debian's chromium, or
// firefox-esr over WebDriver BiDi, both through puppeteer-core), served from
// localhost by a static server of this test's own, with no header but the
// content type: each program's report against the Linux program's, byte for
// byte; the keys as a console gives them (Enter during a run, Enter before
// the wait, Escape, Ctrl+C, Ctrl+Enter); Stop; switching and reloading
// mid-run; #NAME; the run's own time; random-lcm's clock; divisor-table's
// writes shown a batch at a time; the phone's width (the end of the output
// in view, a wrapped line indented) and dark mode; the page opened as a file; a module or worker that does not
// load; an engine without SIMD; Copy; the manual and source pages; and no
// console error on any page. --screenshots keeps DIR/desktop-BROWSER.png and
// DIR/phone-BROWSER.png. Exits 77 (skipped) when the browser or
// puppeteer-core (npm ci in this folder) is missing, unless
// WEB_PAGE_TEST_REQUIRED=1.
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, extname, join, normalize, resolve } from "node:path";
import { argv, env, exit, getuid } from "node:process";
import { fileURLToPath } from "node:url";

const [site_argument, linux_bin, srand_draws, ...options] = argv.slice(2);
const option = (name) => {
  const at = options.indexOf(name);
  return at >= 0 ? options[at + 1] : null;
};
const engine = option("--browser") ?? "chromium";
const screenshots = option("--screenshots");
const executables = {
  chromium: env.CHROMIUM ?? "/usr/bin/chromium",
  firefox: env.FIREFOX ?? "/usr/bin/firefox-esr",
};
const packages = { chromium: "chromium", firefox: "firefox-esr" };
const executable = executables[engine];
const tree = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

function cannot_run(why) {
  console.log(`SKIPPED: ${why}`);
  exit(env.WEB_PAGE_TEST_REQUIRED === "1" ? 1 : 77);
}

if (!site_argument || !linux_bin || !srand_draws || !executable) {
  console.error(
    "usage: node page_test.mjs SITE_DIR LINUX_BIN_DIR SRAND_DRAWS_WASM " +
      "[--browser chromium|firefox] [--screenshots DIR]",
  );
  exit(2);
}
const site = resolve(site_argument);
if (!existsSync(executable)) {
  cannot_run(`no ${executable} (Debian package ${packages[engine]})`);
}
let puppeteer;
try {
  puppeteer = (await import("puppeteer-core")).default;
} catch {
  cannot_run("no puppeteer-core: run npm ci in tests/web");
}

const listed = JSON.parse(readFileSync(join(site, "programs.json"), "utf8")).programs;
const all = listed.map((p) => p.name);
const waiting = listed.filter((p) => p.waits).map((p) => p.name);
const fixed = all.filter((name) => name !== "random-lcm");

// The report of the Linux program, its standard input at its end.
const reports = {};
function linux_report(name) {
  if (reports[name] === undefined) {
    const run = spawnSync(join(linux_bin, name), { input: "", maxBuffer: 1 << 24 });
    if (run.status !== 0 || run.stderr.length !== 0) {
      throw new Error(`${name} for Linux failed: status ${run.status}, ${run.stderr}`);
    }
    reports[name] = run.stdout.toString("latin1");
  }
  return reports[name];
}

// random-lcm's six numbers for each clock from first to last, drawn by the
// web build's own C library.
function lcm_draws(first, last) {
  const run = spawnSync(
    "node",
    [join(tree, "web/run-wasi.mjs"), srand_draws, String(first), String(last - first + 1)],
    { encoding: "latin1" },
  );
  if (run.status !== 0) {
    throw new Error(`srand_draws failed: ${run.stderr}`);
  }
  return run.stdout
    .trim()
    .split("\n")
    .map((row) => row.split(" ").slice(1).map((r) => (Number(r) % 98) + 2).join(" "));
}

// .wasm as a server that does not know the type would send it; nothing
// kept in a cache, so that a file broken by a check below is fetched again.
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".json": "application/json",
  ".wasm": "application/octet-stream",
};
// Paths that a check breaks for a while: "missing" or other bytes to send.
const broken = new Map();
const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  const file = normalize(join(site, path === "/" ? "index.html" : path));
  const headers = { "Cache-Control": "no-store" };
  const damage = broken.get(path);
  if (damage === "missing" ||
      !file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
    response.writeHead(404, headers).end();
    return;
  }
  headers["Content-Type"] = types[extname(file)] ?? "text/plain";
  response.writeHead(200, headers);
  response.end(damage ?? readFileSync(file));
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const origin = `http://127.0.0.1:${server.address().port}`;

const profiles = [];
// A wait for perfect-search's end is one call of the browser's protocol,
// which must not run out before the test's own limit.
const protocolTimeout = 1800000;
async function launch({ dark = false } = {}) {
  if (engine === "firefox") {
    return puppeteer.launch({
      browser: "firefox",
      executablePath: executable,
      headless: true,
      protocolTimeout,
      extraPrefsFirefox: dark ? { "layout.css.prefers-color-scheme.content-override": 0 } : {},
    });
  }
  const profile = mkdtempSync(join(tmpdir(), "page-test-chromium-"));
  profiles.push(profile);
  return puppeteer.launch({
    executablePath: executable,
    headless: true,
    protocolTimeout,
    args: [
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      `--user-data-dir=${profile}`,
      // Chromium's sandbox refuses to start as root.
      ...(getuid() === 0 ? ["--no-sandbox"] : []),
    ],
  });
}

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) {
    passed += 1;
    console.log(`ok: ${engine}: ${what}`);
  } else {
    failed += 1;
    console.log(`FAILED: ${engine}: ${what}`);
  }
  return ok;
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Every error that a page logs or a request that fails, in problems.
function watch(page, problems) {
  page.on("console", (message) => {
    if (message.type() === "error") {
      problems.push(`console error on ${page.url()}: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => problems.push(`page error on ${page.url()}: ${error.message}`));
  page.on("requestfailed", (request) => problems.push(`request failed: ${request.url()}`));
  page.on("response", (response) => {
    if (response.status() >= 400) {
      problems.push(`${response.status()} for ${response.url()}`);
    }
  });
  return page;
}

// What the test reads of a page.
function reader(page) {
  const get = {
    state: () => page.evaluate(() => document.body.dataset.state),
    pane: () => page.evaluate(() => document.getElementById("pane").textContent),
    status: () => page.evaluate(() => document.getElementById("status").textContent),
    focused: () =>
      page.evaluate(() => {
        const e = document.activeElement;
        return e.dataset.program ?? e.id ?? e.tagName;
      }),
    shown: (id) => page.evaluate((i) => !document.getElementById(i).hidden, id),
    marked: () =>
      page.$$eval("#programs button[aria-current='true']", (b) => b.map((x) => x.dataset.program)),
    // Within the console, which the page may scroll.
    pane_top: () =>
      page.evaluate(() => Math.round(document.getElementById("pane").getBoundingClientRect().top -
                                     document.getElementById("console").getBoundingClientRect().top)),
    reach: (wanted, timeout = 120000) =>
      page.waitForFunction((s) => document.body.dataset.state === s, { timeout }, wanted),
    printed: (text, timeout = 120000) =>
      page.waitForFunction(
        (t) => document.getElementById("pane").textContent.includes(t),
        { timeout },
        text,
      ),
    open: async (hash = "") => {
      await page.goto(`${origin}/${hash}`);
      await page.waitForFunction(() => !["loading", undefined].includes(document.body.dataset.state));
    },
  };
  return get;
}

// WCAG's contrast of two CSS colours "rgb(r, g, b)".
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, b2] = css.match(/[\d.]+/g).slice(0, 3).map(Number).map((c) => {
      const s = c / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b2;
  };
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

// The page's colours in the scheme it is shown in: [what, text, background,
// least ratio].
async function colour_pairs(page) {
  return page.evaluate(() => {
    const style = (e) => getComputedStyle(e);
    const body = document.body;
    const page_bg = style(body).backgroundColor;
    const pane = document.getElementById("pane");
    const link = document.querySelector("#programs a");
    const button = document.querySelector("#programs button");
    const stderr = document.createElement("span");
    stderr.className = "stderr";
    pane.append(stderr);
    const state = body.dataset.state;
    body.dataset.state = "waiting";
    const waiting = style(document.getElementById("status")).color;
    body.dataset.state = state;
    const pairs = [
      ["the page's text", style(body).color, page_bg, 4.5],
      ["the status while a program waits", waiting, page_bg, 4.5],
      ["the links", style(link).color, page_bg, 4.5],
      ["the buttons' text", style(button).color, style(button).backgroundColor, 4.5],
      ["the pane's text", style(pane).color, style(pane).backgroundColor, 4.5],
      ["standard error in the pane", style(stderr).color, style(pane).backgroundColor, 4.5],
      ["the pane's border against the page", style(pane).borderTopColor, page_bg, 3],
    ];
    stderr.remove();
    return pairs;
  });
}

const problems = [];
const browser = await launch();
try {
  const page = watch(await browser.newPage(), problems);
  await page.setViewport({ width: 1280, height: 800 });
  const get = reader(page);
  await get.open();
  check((await get.state()) === "idle", `the page is ready (${await get.status()})`);
  check(
    (await page.$$eval("#programs button", (b) => b.map((x) => x.dataset.program))).join() ===
      all.join(),
    `the page lists the programs of programs.json, in order (${all.join(", ")})`,
  );
  const links = await page.$$eval("#programs a", (a) => a.map((x) => x.textContent));
  check(
    links.join() === all.flatMap((name) => [`${name} manual`, `${name} source`]).join(),
    "each program's links name it",
  );
  const top = await get.pane_top();

  for (const name of fixed) {
    const report = linux_report(name);
    // From the keyboard: the program's button focused, then Enter.
    await page.focus(`button[data-program="${name}"]`);
    await page.keyboard.press("Enter");
    const marked = (await get.marked()).join();
    check(marked === name, `${name}: marked as the running program (${marked})`);
    if (waiting.includes(name)) {
      await get.reach("waiting");
      const pane = await get.pane();
      check(pane === report, `${name}: the pane holds the Linux report while it waits`);
      check((await get.shown("enter")) && (await get.focused()) === "enter",
            `${name}: shows that it waits, its Enter button focused`);
      check(await get.shown("stop"), `${name}: can be stopped while it waits`);
      check((await get.status()).includes("waits for a key"), `${name}: the status says it waits`);
      check((await get.pane_top()) === top, `${name}: the pane stays where it was`);
      check(
        await page.evaluate(() => document.querySelectorAll("#pane .stderr").length === 0),
        `${name}: its standard output is not shown as standard error`,
      );
      if (name === "divisor-table") {
        check(
          await page.evaluate(() => {
            const p = document.getElementById("pane");
            return p.scrollHeight > p.clientHeight && p.scrollTop + p.clientHeight >= p.scrollHeight - 2;
          }),
          `${name}: the pane follows the output to its end`,
        );
      }
      if (name === "factor-gcd-lcm" && screenshots) {
        await page.screenshot({ path: join(screenshots, `desktop-${engine}.png`) });
      }
      if (name === "factor-gcd-lcm") {
        // Copy gives the report's bytes: the clipboard, which a headless
        // browser may not grant, stands in for.
        await page.evaluate(() => {
          Object.defineProperty(navigator, "clipboard", {
            configurable: true,
            value: { writeText: async (text) => { window.copied = text; } },
          });
        });
        await page.click("#copy");
        await page.waitForFunction(() => window.copied !== undefined);
        check((await page.evaluate(() => window.copied)) === report,
              `${name}: Copy gives the report byte for byte`);
        await page.focus("#enter");
      }
      await page.keyboard.press("Enter");
      await get.reach("ended");
      check((await get.pane()) === report, `${name}: prints nothing more after Enter`);
    } else {
      // perfect-search: its first finds while it runs, then the rest.
      await get.printed(" 6  28  496  8128 ");
      check((await get.state()) === "running", `${name}: shows its first finds while it runs`);
      check((await get.focused()) === "pane", `${name}: the pane has the focus while it runs`);
      check(!(await get.shown("enter")), `${name}: shows no Enter button, since nothing waits`);
      check(await get.shown("stop"), `${name}: shows Stop while it runs`);
      check((await get.pane_top()) === top, `${name}: the pane stays where it was`);
      // Enter on its button, during the run, is input, not a restart: a
      // restart would empty the pane, however soon its marks came back.
      await get.printed(" * ");
      const before = await get.pane();
      await page.evaluate(() => {
        const pane = document.getElementById("pane");
        window.emptied = false;
        window.emptying = new MutationObserver(() => {
          window.emptied ||= pane.textContent.length === 0;
        });
        window.emptying.observe(pane, { childList: true, subtree: true, characterData: true });
      });
      await page.focus(`button[data-program="${name}"]`);
      await page.keyboard.press("Enter");
      const clock_1 = await page.evaluate(() => document.getElementById("clock").textContent);
      await sleep(1200);
      const after = await get.pane();
      const clock_2 = await page.evaluate(() => document.getElementById("clock").textContent);
      const emptied = await page.evaluate(() => {
        window.emptying.disconnect();
        return window.emptied;
      });
      check(
        (await get.state()) === "running" && !emptied && after.startsWith(before) &&
          after.length > before.length,
        `${name}: Enter on its button during the run does not start it again`,
      );
      check(
        /^[0-9.]+ s$/.test(clock_2) && parseFloat(clock_2) >= parseFloat(clock_1) + 1,
        `${name}: its time shows while it runs (${clock_1}, then ${clock_2})`,
      );
      await get.reach("ended", 1800000);
      check((await get.pane()) === report, `${name}: the pane holds the Linux report`);
      const ms = Number(await page.evaluate(() => document.body.dataset.ms));
      console.log(`${name} in ${engine}: ${(ms / 1000).toFixed(2)} s`);
    }
    const status = await get.status();
    check(/ended with exit status 0 after [0-9.]+ m?s of running/.test(status),
          `${name}: ends with exit status 0 and its time (${status})`);
    check((await get.focused()) === name, `${name}: its button has the focus once it has ended`);
    check(!(await get.shown("enter")) && !(await get.shown("stop")),
          `${name}: shows neither Enter nor Stop once it has ended`);
    check((await get.pane_top()) === top, `${name}: the pane stays where it was once it ended`);
  }

  // The run's own time leaves out its wait for Enter.
  await page.click('button[data-program="euclid-gcd"]');
  await get.reach("waiting");
  await sleep(1500);
  await page.keyboard.press("Enter");
  await get.reach("ended");
  {
    const [ms, wait] = await page.evaluate(() => [document.body.dataset.ms, document.body.dataset.waited]);
    const status = await get.status();
    check(Number(ms) < 1000 && Number(wait) >= 1400 && status.includes("waiting for Enter"),
          `euclid-gcd: its time leaves out the 1.5 s it waited (${status})`);
  }

  // An Enter typed before the program reads is kept for its read: sent here
  // before the module has even been fetched.
  await page.evaluate(() => {
    document.querySelector('button[data-program="binary-gcd"]').click();
    document.activeElement.dispatchEvent(
      new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }),
    );
  });
  await get.reach("ended", 20000).catch(() => {});
  check((await get.state()) === "ended" && (await get.pane()) === linux_report("binary-gcd"),
        `binary-gcd: an Enter typed before it waits ends its wait (${await get.status()})`);

  // random-lcm: six draws of the clock's second, and another second's.
  const draws = [];
  for (let run = 0; run < 2; ++run) {
    const first = Math.floor(Date.now() / 1000);
    await page.click('button[data-program="random-lcm"]');
    await get.reach("ended");
    const last = Math.floor(Date.now() / 1000);
    const pane = await get.pane();
    check(
      /^( [0-9]+  ){6}\n\n( \*\*\*ppmc = [0-9]+\n){5}\n ppmc = [0-9]+\n\n$/.test(pane),
      `random-lcm: six draws and their running LCMs, ending without a wait`,
    );
    const six = pane.trim().split("\n")[0].trim().split(/ +/).join(" ");
    check(lcm_draws(first, last).includes(six),
          `random-lcm: draws ${six}, as srand(the clock's second) gives them`);
    draws.push(six);
    await sleep(1100);
  }
  check(draws[0] !== draws[1], `random-lcm: two runs a second apart draw differently (${draws})`);

  // Escape, Ctrl+C and Stop end a run: nothing more is printed.
  for (const how of ["Escape", "Ctrl+C", "Stop"]) {
    await page.click('button[data-program="perfect-search"]');
    await get.printed(" * ");
    if (how === "Escape") {
      await page.keyboard.press("Escape");
    } else if (how === "Ctrl+C") {
      await page.keyboard.down("Control");
      await page.keyboard.press("c");
      await page.keyboard.up("Control");
    } else {
      await page.click("#stop");
    }
    const stopped = await get.pane();
    await sleep(1500);
    check(
      (await get.state()) === "stopped" && (await get.pane()) === stopped,
      `${how} stops perfect-search: nothing printed in the 1.5 s after (${await get.status()})`,
    );
    check((await get.focused()) === "perfect-search", `${how}: perfect-search's button has the focus`);
  }

  // Ctrl+Enter runs the chosen program again.
  await page.click('button[data-program="euclid-gcd"]');
  await get.reach("waiting");
  await page.evaluate(() => document.getElementById("pane").focus());
  await page.keyboard.down("Control");
  await page.keyboard.press("Enter");
  await page.keyboard.up("Control");
  await get.reach("waiting");
  check((await get.pane()) === linux_report("euclid-gcd"),
        "Ctrl+Enter runs the program again from its start");
  await page.keyboard.press("Escape");

  // Another program chosen mid-run: only its own output.
  await page.click('button[data-program="perfect-search"]');
  await get.printed(" * ");
  await page.click('button[data-program="binary-gcd"]');
  await get.reach("waiting");
  await sleep(1000);
  check((await get.pane()) === linux_report("binary-gcd") &&
          (await get.marked()).join() === "binary-gcd",
        "binary-gcd chosen while perfect-search runs: the pane holds binary-gcd's report alone");
  await page.keyboard.press("Enter");
  await get.reach("ended");

  // A reload mid-run: the program the address names, ready to run again.
  await page.click('button[data-program="perfect-search"]');
  await get.printed(" * ");
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === "idle");
  await sleep(500);
  check(
    (await get.pane()) === "" && (await get.focused()) === "perfect-search" &&
      (await get.marked()).join() === "perfect-search",
    `reloaded mid-run, the page has perfect-search ready, nothing running (${await get.status()})`,
  );

  // #NAME opens that program, ready: Enter runs it. A page loaded anew, not
  // the address's hash changed on the page already open.
  await page.goto("about:blank");
  await get.open("#factor-check");
  check((await get.focused()) === "factor-check" && (await get.status()).includes("ready"),
        `#factor-check opens factor-check, ready to run (${await get.status()})`);
  await page.keyboard.press("Enter");
  await get.reach("waiting");
  check((await get.pane()) === linux_report("factor-check"), "#factor-check: Enter runs it");
  await page.keyboard.press("Enter");
  await get.reach("ended");

  // divisor-table, from the click to its wait, module included; and its
  // 570 writes shown in a few changes of the pane, not one each (each
  // change of the page is a layout of the whole pane).
  const times = [];
  const changes = [];
  for (let run = 0; run < 5; ++run) {
    const [ms, count] = await page.evaluate(() => new Promise((done) => {
      const began = performance.now();
      let count = 0;
      const pane = document.getElementById("pane");
      const changed = new MutationObserver(() => {
        count += 1;
      });
      changed.observe(pane, { childList: true, subtree: true, characterData: true });
      const seen = new MutationObserver(() => {
        if (document.body.dataset.state === "waiting") {
          seen.disconnect();
          changed.disconnect();
          done([performance.now() - began, count]);
        }
      });
      seen.observe(document.body, { attributes: true });
      document.querySelector('button[data-program="divisor-table"]').click();
    }));
    times.push(ms);
    changes.push(count);
    await page.keyboard.press("Enter");
    await get.reach("ended");
  }
  check((await get.pane()) === linux_report("divisor-table") && Math.max(...changes) <= 50,
        `divisor-table: its writes shown a batch at a time (${changes.join(", ")} changes of the pane)`);
  times.sort((a, b) => a - b);
  console.log(`divisor-table in ${engine}, from the click to its wait: ` +
              `${times.map((t) => Math.round(t)).join(", ")} ms`);

  // At a phone's width: a line that wraps goes on indented, so that it does
  // not read as a line of its own (factor-gcd-lcm's PPCM line).
  await page.setViewport({ width: 390, height: 844 });
  await get.open();
  await page.click('button[data-program="factor-gcd-lcm"]');
  await get.reach("waiting");
  const wrapped = await page.evaluate(() => {
    const line = [...document.querySelectorAll("#pane .line")].find((l) =>
      l.textContent.includes("PPCM"));
    const range = document.createRange();
    range.selectNodeContents(line);
    const starts = new Map();
    for (const rect of range.getClientRects()) {
      if (rect.width > 0) {
        const top = Math.round(rect.top);
        starts.set(top, Math.min(starts.get(top) ?? Infinity, rect.left));
      }
    }
    return [...starts.entries()].sort((a, b) => a[0] - b[0]).map(([, left]) => Math.round(left));
  });
  check(wrapped.length >= 2 && wrapped.slice(1).every((left) => left >= wrapped[0] + 8),
        `at 390 px, factor-gcd-lcm's PPCM line wraps indented (its lines start at ${wrapped} px)`);
  await page.keyboard.press("Enter");
  await get.reach("ended");
  // The end of the output in view while a program prints.
  await page.click('button[data-program="perfect-search"]');
  await get.printed(" *  *  * ");
  const printing = await page.evaluate(() => {
    const pane = document.getElementById("pane");
    const last = pane.lastElementChild.getBoundingClientRect();
    return { last: [last.top, last.bottom], height: window.innerHeight };
  });
  check(printing.last[0] >= 0 && printing.last[1] <= printing.height,
        `at 390 px, perfect-search's last line in view while it prints (${JSON.stringify(printing)})`);
  await page.keyboard.press("Escape");
  await get.reach("stopped");
  // And while it waits.
  await page.click('button[data-program="divisor-table"]');
  await get.reach("waiting");
  const view = await page.evaluate(() => {
    const pane = document.getElementById("pane");
    const last = pane.lastElementChild.getBoundingClientRect();
    const box = pane.getBoundingClientRect();
    const enter = document.getElementById("enter").getBoundingClientRect();
    return { last: [last.top, last.bottom], box: [box.top, box.bottom], enter: [enter.top, enter.bottom],
             height: window.innerHeight };
  });
  check(
    view.last[0] >= view.box[0] && view.last[1] <= view.box[1] + 1 && view.box[1] <= view.height &&
      view.enter[0] >= 0 && view.enter[1] <= view.height,
    `at 390 px, divisor-table's last line and the Enter button in view while it waits ` +
      `(${JSON.stringify(view)})`,
  );
  if (screenshots) {
    await page.screenshot({ path: join(screenshots, `phone-${engine}.png`) });
  }
  await page.keyboard.press("Enter");
  await get.reach("ended");
  await page.setViewport({ width: 1280, height: 800 });

  // Every manual page: the page's style, a way back, the example as the
  // program prints it, SEE ALSO as links, no path of the source tree.
  for (const name of all) {
    await page.goto(`${origin}/man/${name}.html`);
    const manual = await page.evaluate(() => ({
      title: document.title,
      styled: [...document.styleSheets].some((s) => s.href?.endsWith("/style.css")),
      back: document.querySelector("nav a")?.getAttribute("href"),
      example: document.querySelector("pre.example")?.textContent,
      font: getComputedStyle(document.querySelector("pre.example") ?? document.body).fontFamily,
      see_also: [...document.querySelectorAll("b")]
        .filter((b) => /^\(1\)/.test(b.nextSibling?.textContent ?? ""))
        .map((b) => [b.textContent, b.closest("a")?.getAttribute("href")]),
      text: document.body.textContent,
    }));
    check(manual.title === name.toUpperCase() && manual.styled,
          `the manual page of ${name} has the page's style sheet`);
    check(manual.back === `../index.html#${name}`, `the manual page of ${name} links back to it`);
    check(manual.example !== undefined && /mono/.test(manual.font),
          `the manual page of ${name} shows its example in monospace (${manual.font})`);
    if (manual.example !== undefined && !manual.example.includes("...") && name !== "random-lcm") {
      const lines = (text) => {
        const all_lines = text.split("\n").map((l) => l.trimEnd());
        while (all_lines.at(-1) === "") {
          all_lines.pop();
        }
        return all_lines.join("\n");
      };
      check(lines(manual.example) === lines(`$ ${name}\n${linux_report(name)}`),
            `the manual page of ${name} shows the report as the program prints it`);
    }
    check(manual.see_also.length > 0 &&
            manual.see_also.every(([other, href]) => href === `${other}.html` && all.includes(other)),
          `the manual page of ${name} links each SEE ALSO (${JSON.stringify(manual.see_also)})`);
    const path = manual.text.match(/\b(doc|common|programs|tests|web|cmake|man)\/[\w.-]+/);
    check(path === null, `the manual page of ${name} names no path of the source tree (${path?.[0]})`);
    await page.goto(`${origin}/source/${name}.html`);
    const source = await page.evaluate(() => [document.querySelector("h2")?.textContent,
                                              document.querySelector("pre.source")?.textContent]);
    check(
      source[0] === `programs/${name}/main.cpp` &&
        source[1] === readFileSync(join(tree, `programs/${name}/main.cpp`), "utf8"),
      `the source page of ${name} shows its main.cpp`,
    );
  }
  // The way back from a manual page opens its program.
  await page.goto(`${origin}/man/divisor-table.html`);
  await page.click("nav a");
  await page.waitForFunction(() => document.body.dataset.state === "idle");
  check((await get.focused()) === "divisor-table", "the manual page's link back opens its program");

  // Dark mode, and light: every text at 4.5:1 or more, the pane's border
  // at 3:1 against the page.
  for (const scheme of ["light", "dark"]) {
    let scheme_browser = null;
    let scheme_page;
    if (scheme === "dark" && engine === "firefox") {
      scheme_browser = await launch({ dark: true });
      scheme_page = watch(await scheme_browser.newPage(), problems);
    } else {
      scheme_page = watch(await browser.newPage(), problems);
      if (scheme === "dark") {
        await scheme_page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
      }
    }
    await reader(scheme_page).open();
    check(await scheme_page.evaluate((s) => matchMedia(`(prefers-color-scheme: ${s})`).matches, scheme),
          `the page is shown in ${scheme} mode`);
    for (const [what, text, background, least] of await colour_pairs(scheme_page)) {
      const ratio = contrast(text, background);
      check(ratio >= least,
            `${scheme} mode: ${what} at ${ratio.toFixed(2)}:1 (${text} on ${background}), ${least}:1 or more`);
    }
    await scheme_page.close();
    await scheme_browser?.close();
  }
  check(problems.length === 0, `no page logs an error${problems.map((p) => `\n  ${p}`).join("")}`);

  // The cases below log errors on purpose, on pages of their own.
  const expected = [];
  // Opened as a file: the page says how to serve it.
  {
    const file_page = watch(await browser.newPage(), expected);
    await file_page.goto(`file://${site}/index.html`);
    const notice = await file_page.evaluate(() => {
      const n = document.getElementById("notice");
      return n.hidden ? "" : n.textContent;
    });
    check(notice.includes("python3 -m http.server --bind 127.0.0.1 8000"),
          `opened as a file, the page says to serve it (${notice})`);
    await file_page.close();
  }
  // A module missing or corrupt, a worker missing: each run fails, saying so.
  for (const [path, damage, name, says] of [
    ["/binary-gcd.wasm", "missing", "binary-gcd", "404"],
    ["/euclid-gcd.wasm", "not a module", "euclid-gcd", "could not run"],
    ["/worker.js", "missing", "factor-check", "could not run"],
  ]) {
    const broken_page = watch(await browser.newPage(), expected);
    const get_broken = reader(broken_page);
    await get_broken.open();
    broken.set(path, damage);
    await broken_page.click(`button[data-program="${name}"]`);
    await get_broken.reach("failed", 20000).catch(() => {});
    const status = await get_broken.status();
    check((await get_broken.state()) === "failed" && status.includes(says),
          `${name} with ${path} ${damage === "missing" ? "missing" : "corrupt"}: fails, saying so (${status})`);
    broken.delete(path);
    await broken_page.close();
  }
  // An engine without SIMD: nothing can be started, and the page says why;
  // unless the site's modules need none (a portable build).
  for (const needs_simd of [true, false]) {
    const simd_page = watch(await browser.newPage(), expected);
    await simd_page.evaluateOnNewDocument(() => {
      WebAssembly.validate = () => false;
    });
    const json = JSON.parse(readFileSync(join(site, "programs.json"), "utf8"));
    json.needs_simd = needs_simd;
    broken.set("/programs.json", JSON.stringify(json));
    await reader(simd_page).open();
    const [state, enabled, notice] = await simd_page.evaluate(() => [
      document.body.dataset.state,
      [...document.querySelectorAll("#programs button")].filter((b) => !b.disabled).length,
      document.getElementById("notice").hidden ? "" : document.getElementById("notice").textContent,
    ]);
    if (needs_simd) {
      check(state === "failed" && enabled === 0 && notice.includes("SIMD"),
            `without SIMD, no program can be started and the page says why (${notice})`);
    } else {
      check(state === "idle" && enabled === all.length && notice === "",
            "without SIMD, a site whose modules need none runs them and says nothing of SIMD");
    }
    broken.delete("/programs.json");
    await simd_page.close();
  }
} finally {
  await browser.close();
  server.close();
  for (const profile of profiles) {
    rmSync(profile, { recursive: true, force: true });
  }
}
console.log(`${passed} passed, ${failed} failed`);
exit(failed === 0 ? 0 : 1);
