// The page: the list of programs (programs.json, written by the build from
// the programs' own list), and the console pane in which the chosen one runs,
// in a worker (worker.js). Keys go to the running program as a console's
// would: Enter is its input, kept until it reads, Escape (or Ctrl+C with
// nothing selected) stops it; a run starts from a program's button or
// Ctrl+Enter only.

// A module of one SIMD128 instruction: whether this engine runs the
// divisor scan's instructions.
const simd_probe = new Uint8Array([
  0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15,
  253, 98, 11,
]);

const pane = document.getElementById("pane");
const status = document.getElementById("status");
const clock = document.getElementById("clock");
const notice = document.getElementById("notice");
const list = document.getElementById("programs");
const enter = document.getElementById("enter");
const stop = document.getElementById("stop");
const copy = document.getElementById("copy");
const narrow = window.matchMedia("(max-width: 60rem)");

let names = [];
let worker = null;
// The program shown in the console, and the one whose button was chosen last.
let current = null;
let decoders = null;
// What the program printed, as shown, for Copy; what the next frame shows.
let printed = "";
let queue = [];
let frame = 0;
let line = null;
// The run's own time: from its start, less the time it waited for Enter.
let started = 0;
let waited = 0;
let wait_began = 0;
let ticking = 0;

function button_of(name) {
  return list.querySelector(`button[data-program="${name}"]`);
}

function seconds(ms) {
  return ms < 1000 ? `${Math.round(ms)} ms` : `${(ms / 1000).toFixed(2)} s`;
}

function own_time() {
  const waiting = wait_began !== 0 ? performance.now() - wait_began : 0;
  return performance.now() - started - waited - waiting;
}

function show_clock() {
  clock.textContent = `${(own_time() / 1000).toFixed(1)} s`;
}

// The state, also read by the page's test: loading, idle, running, waiting,
// ended, stopped, failed or unserved.
function set_state(state, text) {
  flush();
  const had_focus = document.activeElement;
  document.body.dataset.state = state;
  status.textContent = text;
  const active = state === "running" || state === "waiting";
  enter.hidden = state !== "waiting";
  stop.hidden = !active;
  copy.disabled = printed === "";
  if (active && ticking === 0) {
    ticking = setInterval(show_clock, 100);
  } else if (!active && ticking !== 0) {
    clearInterval(ticking);
    ticking = 0;
  }
  // Focus where the next key is useful: the Enter button while the program
  // waits, the pane while it runs, its button once it has ended.
  if (state === "waiting") {
    enter.focus({ preventScroll: true });
  } else if (active) {
    if (had_focus === enter || had_focus === stop || had_focus === document.body) {
      pane.focus({ preventScroll: true });
    }
  } else if (current !== null && (had_focus === enter || had_focus === stop ||
                                  had_focus === pane || had_focus === document.body)) {
    button_of(current)?.focus({ preventScroll: true });
  }
  follow();
}

// Appends text as lines of their own, so that a line that wraps shows as
// one (style.css indents what wraps); the pane's text stays the bytes.
function append(fd, text) {
  for (const piece of text.split(/(?<=\n)/)) {
    if (line === null) {
      line = document.createElement("span");
      line.className = "line";
      pane.append(line);
    }
    if (fd === 2) {
      const span = document.createElement("span");
      span.className = "stderr";
      span.textContent = piece;
      line.append(span);
    } else if (line.lastChild?.nodeType === Node.TEXT_NODE) {
      line.lastChild.appendData(piece);
    } else {
      line.append(piece);
    }
    if (piece.endsWith("\n")) {
      line = null;
    }
  }
}

// What came since the last frame, shown at once: one change of the page a
// frame, however many writes the program made.
function flush() {
  if (frame !== 0) {
    cancelAnimationFrame(frame);
    frame = 0;
  }
  if (queue.length === 0) {
    return;
  }
  const following = pane.scrollHeight - pane.scrollTop - pane.clientHeight < 8;
  for (const [fd, text] of queue) {
    append(fd, text);
  }
  queue = [];
  if (following) {
    pane.scrollTop = pane.scrollHeight;
  }
  follow();
}

// On a narrow screen the console is below the list: keep the end of the
// output in view while a program prints or waits.
function follow() {
  const state = document.body.dataset.state;
  if (!narrow.matches || (state !== "running" && state !== "waiting")) {
    return;
  }
  const bottom = pane.getBoundingClientRect().bottom;
  if (bottom > window.innerHeight) {
    window.scrollBy(0, bottom - window.innerHeight + 8);
  }
}

function show(fd, bytes) {
  const text = decoders[fd].decode(bytes, { stream: true });
  if (text === "") {
    return;
  }
  printed += text;
  queue.push([fd, text]);
  if (frame === 0) {
    frame = requestAnimationFrame(() => {
      frame = 0;
      flush();
    });
  }
}

function end_worker() {
  if (worker !== null) {
    worker.terminate();
    worker = null;
  }
}

function mark(name) {
  for (const button of list.querySelectorAll("button")) {
    if (button.dataset.program === name) {
      button.setAttribute("aria-current", "true");
    } else {
      button.removeAttribute("aria-current");
    }
  }
}

function run(name) {
  end_worker();
  pane.textContent = "";
  queue = [];
  line = null;
  printed = "";
  delete document.body.dataset.ms;
  delete document.body.dataset.waited;
  decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
  current = name;
  mark(name);
  history.replaceState(null, "", `#${name}`);
  started = performance.now();
  waited = 0;
  wait_began = 0;
  clock.textContent = "";
  if (narrow.matches) {
    document.getElementById("console").scrollIntoView({ block: "start" });
  }
  pane.focus({ preventScroll: true });
  set_state("running", `${name} is running\u2026`);
  const own = new Worker("worker.js", { type: "module" });
  worker = own;
  own.onmessage = ({ data }) => {
    if (worker !== own) {
      return;
    }
    if (data.fd !== undefined) {
      show(data.fd, data.bytes);
    } else if (data.waiting) {
      wait_began = performance.now();
      set_state("waiting", `${name} waits for a key: press Enter`);
    } else if (data.exit !== undefined) {
      end_worker();
      document.body.dataset.ms = String(data.ms);
      document.body.dataset.waited = String(data.waited);
      clock.textContent = "";
      const wait = data.waited > 0 ? `, and ${seconds(data.waited)} waiting for Enter` : "";
      set_state(
        "ended",
        `${name} ended with exit status ${data.exit} after ${seconds(data.ms)} of running${wait}`,
      );
    } else if (data.error !== undefined) {
      end_worker();
      set_state("failed", `${name} could not run: ${data.error}`);
    }
  };
  own.onerror = (event) => {
    if (worker !== own) {
      return;
    }
    end_worker();
    set_state("failed", `${name} could not run: ${event.message || "its worker did not start"}`);
  };
  own.postMessage({ run: name });
}

// Enter for the program: answers its wait, or is kept for its next read.
function press_enter() {
  const state = document.body.dataset.state;
  if (state !== "running" && state !== "waiting") {
    return;
  }
  worker.postMessage({ input: new TextEncoder().encode("\n") });
  if (state === "waiting") {
    waited += performance.now() - wait_began;
    wait_began = 0;
    pane.focus({ preventScroll: true });
    set_state("running", `${current} is running\u2026`);
  }
}

function stop_run() {
  const state = document.body.dataset.state;
  if (state !== "running" && state !== "waiting") {
    return;
  }
  end_worker();
  const ms = own_time();
  wait_began = 0;
  clock.textContent = "";
  set_state("stopped", `${current} was stopped after ${seconds(ms)} of running`);
}

// The program that the address names (#NAME), chosen and ready to run.
function choose_from_address() {
  const name = decodeURIComponent(location.hash.slice(1));
  if (!names.includes(name) || worker !== null) {
    return;
  }
  current = name;
  mark(name);
  button_of(name).focus();
  set_state("idle", `${name} is ready: press Enter to run it`);
}

function list_programs(programs) {
  for (const { name, description } of programs) {
    const item = document.createElement("li");
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = name;
    button.dataset.program = name;
    button.addEventListener("click", () => run(name));
    const text = document.createElement("span");
    text.textContent = ` ${description}. `;
    const manual = document.createElement("a");
    manual.href = `man/${name}.html`;
    manual.textContent = `${name} manual`;
    const source = document.createElement("a");
    source.href = `source/${name}.html`;
    source.textContent = `${name} source`;
    item.append(button, text, manual, " \u00b7 ", source);
    list.append(item);
  }
  names = programs.map((p) => p.name);
}

enter.addEventListener("click", press_enter);
stop.addEventListener("click", stop_run);
copy.addEventListener("click", async () => {
  try {
    await navigator.clipboard.writeText(printed);
    copy.textContent = "Copied";
  } catch {
    copy.textContent = "Copy failed";
  }
  setTimeout(() => {
    copy.textContent = "Copy";
  }, 1500);
});
// In the capture phase, so that Enter on a focused button reaches the
// program instead of pressing the button.
document.addEventListener(
  "keydown",
  (event) => {
    const state = document.body.dataset.state;
    const active = state === "running" || state === "waiting";
    if (event.key === "Enter" && (event.ctrlKey || event.metaKey)) {
      const name = document.activeElement?.dataset?.program ?? current;
      if (name && names.includes(name) && !button_of(name).disabled) {
        event.preventDefault();
        run(name);
      }
      return;
    }
    if (!active || event.altKey) {
      return;
    }
    if (event.key === "Enter" && document.activeElement?.tagName !== "A") {
      event.preventDefault();
      event.stopPropagation();
      press_enter();
    } else if (
      event.key === "Escape" ||
      (event.key === "c" && event.ctrlKey && String(window.getSelection()) === "")
    ) {
      event.preventDefault();
      stop_run();
    }
  },
  true,
);
window.addEventListener("hashchange", choose_from_address);

async function start() {
  let site;
  try {
    const response = await fetch("programs.json");
    if (!response.ok) {
      throw new Error(`programs.json: ${response.status} ${response.statusText}`);
    }
    site = await response.json();
  } catch (e) {
    set_state("failed", `The list of programs could not be read: ${e.message}`);
    return;
  }
  list_programs(site.programs);
  if (site.needs_simd && (typeof WebAssembly !== "object" || !WebAssembly.validate(simd_probe))) {
    for (const button of list.querySelectorAll("button")) {
      button.disabled = true;
    }
    notice.textContent =
      "This browser does not run WebAssembly with SIMD, which these programs need: " +
      "they cannot be started here.";
    notice.hidden = false;
    set_state("failed", "The programs cannot run in this browser.");
    return;
  }
  set_state("idle", "No program is running.");
  choose_from_address();
}

// Opened as a file, index.html says what to do.
if (location.protocol !== "file:") {
  start();
}
