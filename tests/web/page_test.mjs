// node page_test.mjs SITE_DIR LINUX_BIN_DIR [--screenshot FILE]
// The web build's page in Debian's headless Chromium, served from localhost
// by a static server of this test's own, with no header but the content
// type: each program with a fixed report is run from the page, and its pane
// must hold exactly what the Linux build of the same program prints; a
// program that waits must show that it waits, with its whole report, and end
// when Enter is pressed; perfect-search must show its first finds while it
// runs, and its time when it ends. random-lcm must end by itself with a
// report of six draws. Every manual page must be reachable from the page,
// and the page must log no error. Exits 77 (skipped) when Chromium or
// puppeteer-core (npm ci in this folder) is missing, unless
// WEB_PAGE_TEST_REQUIRED=1.
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { argv, env, exit, getuid } from "node:process";

const [site, linux_bin, ...options] = argv.slice(2);
const screenshot = options[0] === "--screenshot" ? options[1] : null;
const chromium = env.CHROMIUM ?? "/usr/bin/chromium";

function cannot_run(why) {
  console.log(`SKIPPED: ${why}`);
  exit(env.WEB_PAGE_TEST_REQUIRED === "1" ? 1 : 77);
}

if (!site || !linux_bin) {
  console.error("usage: node page_test.mjs SITE_DIR LINUX_BIN_DIR [--screenshot FILE]");
  exit(2);
}
if (!existsSync(chromium)) {
  cannot_run(`no ${chromium} (Debian package chromium)`);
}
let puppeteer;
try {
  puppeteer = (await import("puppeteer-core")).default;
} catch {
  cannot_run("no puppeteer-core: run npm ci in tests/web");
}

const waiting = ["factor-gcd-lcm", "factor-check", "factor-check-pow", "binary-gcd", "euclid-gcd",
                 "divisor-table"];
const fixed = [...waiting, "perfect-search"];
const all = [...fixed, "random-lcm"];

// The report of the Linux program, its standard input at its end.
function linux_report(name) {
  const run = spawnSync(join(linux_bin, name), { input: "", maxBuffer: 1 << 24 });
  if (run.status !== 0 || run.stderr.length !== 0) {
    throw new Error(`${name} for Linux failed: status ${run.status}, ${run.stderr}`);
  }
  return run.stdout.toString("latin1");
}

// .wasm as a server that does not know the type would send it.
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/octet-stream",
};
const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  const file = normalize(join(site, path === "/" ? "index.html" : path));
  if (!file.startsWith(normalize(site)) || !existsSync(file) || !statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { "Content-Type": types[extname(file)] ?? "text/plain" });
  response.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = mkdtempSync(join(tmpdir(), "page-test-chromium-"));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  // A wait for perfect-search's end is one call of the browser's protocol,
  // which must not run out before the test's own limit.
  protocolTimeout: 1800000,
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

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) {
    passed += 1;
    console.log(`ok: ${what}`);
  } else {
    failed += 1;
    console.log(`FAILED: ${what}`);
  }
  return ok;
}

const problems = [];
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 800 });
  page.on("console", (message) => {
    if (message.type() === "error") {
      problems.push(`console error: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) => problems.push(`request failed: ${request.url()}`));
  page.on("response", (response) => {
    if (response.status() >= 400) {
      problems.push(`${response.status()} for ${response.url()}`);
    }
  });
  await page.goto(`${origin}/`);
  const state = () => page.evaluate(() => document.body.dataset.state);
  const pane = () => page.evaluate(() => document.getElementById("pane").textContent);
  const status = () => page.evaluate(() => document.getElementById("status").textContent);
  const reach = (wanted, timeout = 120000) =>
    page.waitForFunction((s) => document.body.dataset.state === s, { timeout }, wanted);
  await reach("idle");
  check(
    (await page.$$eval("#programs button", (b) => b.map((x) => x.dataset.program)))
      .sort()
      .join() === [...all].sort().join(),
    "the page lists the eight programs",
  );

  for (const name of fixed) {
    const report = linux_report(name);
    // From the keyboard: the program's button focused, then Enter.
    await page.focus(`button[data-program="${name}"]`);
    await page.keyboard.press("Enter");
    if (waiting.includes(name)) {
      await reach("waiting");
      check((await pane()) === report, `${name}: the pane holds the Linux report while it waits`);
      check(
        await page.evaluate(() => {
          const enter = document.getElementById("enter");
          return !enter.hidden && document.activeElement === enter;
        }),
        `${name}: shows that it waits, its Enter button focused`,
      );
      check((await status()).includes("waits for a key"), `${name}: the status says it waits`);
      if (screenshot && name === "factor-gcd-lcm") {
        await page.screenshot({ path: screenshot });
      }
      await page.keyboard.press("Enter");
      await reach("ended");
      check((await pane()) === report, `${name}: prints nothing more after Enter`);
    } else {
      // perfect-search: its first finds while it runs, then the rest.
      await page.waitForFunction(
        () => document.getElementById("pane").textContent.startsWith(" 6  28  496  8128 "),
        { timeout: 120000 },
      );
      check((await state()) === "running", `${name}: shows its first finds while it runs`);
      await reach("ended", 1800000);
      check((await pane()) === report, `${name}: the pane holds the Linux report`);
      const ms = Number(await page.evaluate(() => document.body.dataset.ms));
      console.log(`${name} in Chromium: ${(ms / 1000).toFixed(2)} s`);
    }
    check(
      /ended with exit status 0 after [0-9.]+ m?s$/.test(await status()),
      `${name}: ends with exit status 0 and its time (${await status()})`,
    );
  }

  await page.click('button[data-program="random-lcm"]');
  await reach("ended");
  check(
    /^( [0-9]+  ){6}\n\n( \*\*\*ppmc = [0-9]+\n){5}\n ppmc = [0-9]+\n\n$/.test(await pane()),
    "random-lcm: six draws and their running LCMs, ending without a wait",
  );

  // Each program's link, beside its button.
  const manuals = await page.$$eval("#programs li", (items) =>
    items.map((li) => [li.querySelector("button").dataset.program, li.querySelector("a").href]),
  );
  for (const [name, link] of manuals) {
    const answer = await fetch(link);
    const text = await answer.text();
    check(
      answer.ok && text.includes(`<title>${name.toUpperCase()}</title>`),
      `the manual page of ${name} is reachable from the page`,
    );
  }
  check(problems.length === 0, `the page logs no error${problems.map((p) => `\n  ${p}`).join("")}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
exit(failed === 0 ? 0 : 1);
