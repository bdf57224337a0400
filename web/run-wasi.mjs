// node run-wasi.mjs [--closed=FDS] MODULE.wasm [ARGUMENT...]
// Runs one of the programs' modules under node with the page's own WASI host
// (wasi.js), its standard input, output and error the process's own, and
// ends with the module's exit status. FDS, a comma-separated list, names the
// standard streams that were closed when the process started (node opens
// /dev/null in their place; run-wasi says which): the module's writes there
// fail as they would on a closed descriptor, so that it reports them as it
// does natively. Without --closed, the streams that node opened are found
// where Linux shows them (below).
import { fstatSync, readFileSync, readSync, statSync, writeSync } from "node:fs";
import { basename } from "node:path";
import { argv, exit, hrtime } from "node:process";

import { errno, run_wasi } from "./wasi.js";

// node puts /dev/null, opened for reading and writing, in place of a closed
// standard stream; a shell's redirection opens it for one or the other.
// `<>/dev/null`, or a launcher's /dev/null opened for both (Python's
// subprocess.DEVNULL), looks the same and is taken as closed: run-wasi,
// which looks before node starts, tells the two apart.
function closed_at_start() {
  const found = new Set();
  try {
    const null_device = statSync("/dev/null").rdev;
    for (const fd of [0, 1, 2]) {
      const flags = /^flags:\s*([0-7]+)$/m.exec(readFileSync(`/proc/self/fdinfo/${fd}`, "latin1"));
      if (fstatSync(fd).rdev === null_device && flags && (parseInt(flags[1], 8) & 3) === 2) {
        found.add(fd);
      }
    }
  } catch {
    // No /proc: the streams are taken as open.
  }
  return found;
}

const words = argv.slice(2);
let closed = closed_at_start();
if (words[0]?.startsWith("--closed=")) {
  closed = new Set(
    words
      .shift()
      .slice("--closed=".length)
      .split(",")
      .filter((fd) => fd !== "")
      .map(Number),
  );
}
if (words.length === 0) {
  writeSync(2, "usage: run-wasi.mjs [--closed=FDS] MODULE.wasm [ARGUMENT...]\n");
  exit(2);
}
const [path, ...args] = words;

const errno_of = {
  EBADF: errno.badf,
  ENOSPC: errno.nospc,
  EPIPE: errno.pipe,
  EINVAL: errno.inval,
};
const failure = (e) => errno_of[e.code] ?? errno.inval;

// A standard stream that node or another process made non-blocking answers
// EAGAIN when it is full or empty: wait a millisecond and try again, as a
// blocking write or read would have waited.
const pause = new Int32Array(new SharedArrayBuffer(4));
const wait_a_moment = () => Atomics.wait(pause, 0, 0, 1);

const host = {
  args: [basename(path, ".wasm"), ...args],
  write(fd, bytes) {
    if (closed.has(fd)) {
      return errno.badf;
    }
    for (let at = 0; at < bytes.length; ) {
      try {
        at += writeSync(fd, bytes, at, bytes.length - at);
      } catch (e) {
        if (e.code !== "EAGAIN") {
          return failure(e);
        }
        wait_a_moment();
      }
    }
    return errno.success;
  },
  read(count) {
    if (closed.has(0)) {
      return errno.badf;
    }
    const buffer = new Uint8Array(count);
    for (;;) {
      try {
        return buffer.subarray(0, readSync(0, buffer, 0, count, null));
      } catch (e) {
        if (e.code === "EAGAIN") {
          wait_a_moment();
          continue;
        }
        if (e.code === "EOF") {
          return buffer.subarray(0, 0);
        }
        return failure(e);
      }
    }
  },
  now(clock) {
    return clock === 0 ? BigInt(Date.now()) * 1000000n : hrtime.bigint();
  },
};

let status;
try {
  status = await run_wasi(await WebAssembly.compile(readFileSync(path)), host);
} catch (e) {
  writeSync(2, `${path}: ${e.stack ?? e}\n`);
  status = 134;
}
exit(status);
