// Runs one program's module, named in the first message, with the page's
// WASI host: what it writes goes to the page at once, and a read of its
// standard input waits, without blocking, until the page sends the bytes of
// the key pressed. The run's time it reports leaves out those waits.
import { run_wasi } from "./wasi.js";

let input = new Uint8Array(0);
let reader = null;
let waited = 0;

function take(count) {
  const bytes = input.slice(0, count);
  input = input.subarray(bytes.length);
  return bytes;
}

function host(name) {
  return {
    args: [name],
    write(fd, bytes) {
      postMessage({ fd, bytes }, [bytes.buffer]);
      return 0;
    },
    read(count) {
      if (input.length > 0) {
        return take(count);
      }
      postMessage({ waiting: true });
      const began = performance.now();
      return new Promise((resolve) => {
        reader = () => {
          waited += performance.now() - began;
          resolve(take(count));
        };
      });
    },
    now(clock) {
      const ms = clock === 0 ? Date.now() : performance.now();
      return BigInt(Math.round(ms * 1e6));
    },
  };
}

async function run(name) {
  try {
    const response = await fetch(`${name}.wasm`);
    if (!response.ok) {
      throw new Error(`${name}.wasm: ${response.status} ${response.statusText}`);
    }
    // Compiled from its bytes, so that a server that does not know the
    // type of .wasm files still serves the page.
    const module = await WebAssembly.compile(await response.arrayBuffer());
    const started = performance.now();
    const status = await run_wasi(module, host(name));
    const ms = performance.now() - started - waited;
    postMessage({ exit: status, ms, waited });
  } catch (e) {
    postMessage({ error: String(e) });
  }
}

onmessage = ({ data }) => {
  if (data.run !== undefined) {
    run(data.run);
  } else if (data.input !== undefined) {
    const joined = new Uint8Array(input.length + data.input.length);
    joined.set(input);
    joined.set(data.input, input.length);
    input = joined;
    if (reader !== null) {
      const waiting = reader;
      reader = null;
      waiting();
    }
  }
};
