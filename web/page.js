// The page: the list of programs, and the console pane in which the chosen
// one runs, in a worker (worker.js), its output shown byte for byte as it is
// printed and its wait for a key answered by Enter.

const programs = [
  ["factor-gcd-lcm", "the prime factorisations of 541008 and 951048, and their GCD and LCM by merging the two factorisations"],
  ["factor-check", "factorises 1857344367, multiplies it back with integer powers and flags a mismatch with \u201cfaux\u201d"],
  ["factor-check-pow", "the same check with floating-point powers, also printing the number of distinct primes"],
  ["binary-gcd", "the greatest common divisor of 186571 and 101521 by the binary method"],
  ["euclid-gcd", "the greatest common divisor of 62115 and 258055 by Euclid\u2019s remainders"],
  ["random-lcm", "the least common multiple of six random numbers from 2 to 99, by stepping through multiples, with every running value; ends without waiting"],
  ["divisor-table", "the divisors of every number from 2 to 99, each beside its cofactor"],
  ["perfect-search", "the perfect numbers among the even numbers below 50000000, with a progress mark * after every million; ends without waiting"],
];

// A module of one SIMD128 instruction: whether this engine runs the
// divisor scan's instructions.
const simd_probe = new Uint8Array([
  0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15,
  253, 98, 11,
]);

const pane = document.getElementById("pane");
const status = document.getElementById("status");
const enter = document.getElementById("enter");
const stop = document.getElementById("stop");

let worker = null;
let running = null;
let decoders = null;

// The state, also read by the page's test: idle, running, waiting, ended or
// failed.
function set_state(state, text) {
  document.body.dataset.state = state;
  status.textContent = text;
  enter.hidden = state !== "waiting";
  stop.hidden = state !== "running" && state !== "waiting";
  if (state === "waiting") {
    enter.focus();
  }
}

function show(fd, bytes) {
  const text = decoders[fd].decode(bytes, { stream: true });
  if (text === "") {
    return;
  }
  if (fd === 2) {
    const span = document.createElement("span");
    span.className = "stderr";
    span.textContent = text;
    pane.append(span);
  } else {
    pane.append(text);
  }
  pane.scrollTop = pane.scrollHeight;
}

function end_worker() {
  if (worker !== null) {
    worker.terminate();
    worker = null;
  }
}

function seconds(ms) {
  return ms < 1000 ? `${Math.round(ms)} ms` : `${(ms / 1000).toFixed(2)} s`;
}

function run(name) {
  end_worker();
  pane.textContent = "";
  delete document.body.dataset.ms;
  decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
  running = name;
  set_state("running", `${name} is running\u2026`);
  worker = new Worker("worker.js", { type: "module" });
  worker.onmessage = ({ data }) => {
    if (data.fd !== undefined) {
      show(data.fd, data.bytes);
    } else if (data.waiting) {
      set_state("waiting", `${name} waits for a key: press Enter`);
    } else if (data.exit !== undefined) {
      end_worker();
      document.body.dataset.ms = String(data.ms);
      set_state("ended", `${name} ended with exit status ${data.exit} after ${seconds(data.ms)}`);
    } else if (data.error !== undefined) {
      end_worker();
      set_state("failed", `${name} could not run: ${data.error}`);
    }
  };
  worker.onerror = (event) => {
    end_worker();
    set_state("failed", `${name} could not run: ${event.message}`);
  };
  worker.postMessage({ run: name });
  // On a narrow screen the console is below the list: bring it into view.
  if (window.matchMedia("(max-width: 60rem)").matches) {
    document.getElementById("console").scrollIntoView({ block: "start" });
  }
}

function press_enter() {
  if (document.body.dataset.state !== "waiting") {
    return;
  }
  set_state("running", `${running} is running\u2026`);
  worker.postMessage({ input: new TextEncoder().encode("\n") });
}

const list = document.getElementById("programs");
for (const [name, what] of programs) {
  const item = document.createElement("li");
  const button = document.createElement("button");
  button.type = "button";
  button.textContent = name;
  button.dataset.program = name;
  button.addEventListener("click", () => run(name));
  const text = document.createElement("span");
  text.textContent = ` ${what}. `;
  const manual = document.createElement("a");
  manual.href = `man/${name}.html`;
  manual.textContent = "Manual page";
  item.append(button, text, manual);
  list.append(item);
}

enter.addEventListener("click", press_enter);
stop.addEventListener("click", () => {
  end_worker();
  set_state("ended", `${running} was stopped`);
});
// Enter anywhere answers a waiting program, as it would in a console.
document.addEventListener("keydown", (event) => {
  if (event.key === "Enter" && document.body.dataset.state === "waiting") {
    event.preventDefault();
    press_enter();
  }
});

if (typeof WebAssembly !== "object" || !WebAssembly.validate(simd_probe)) {
  set_state("failed", "This browser does not run WebAssembly with SIMD, which the programs need.");
} else {
  set_state("idle", "No program is running.");
}
