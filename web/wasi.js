// The WASI host of the programs, the same in the page's worker and under
// node: the few calls that the C library makes for standard input, output
// and error, the clock, the arguments and the exit. The host gives
//   write(fd, bytes)  fd 1 or 2; returns 0, or the WASI errno of the failure
//   read(count)       up to count bytes of standard input, an empty array at
//                     its end, or a WASI errno; or a Promise of one of them,
//                     for input that comes later (the page's Enter)
//   now(clock)        the time of WASI clock 0 (wall) or 1 (monotonic), in
//                     nanoseconds, as a BigInt
//   args              the program's arguments, its name first
// A read that must wait unwinds the module (Binaryen's asyncify, run on every
// module when it is built) and rewinds it once the bytes are there, so that
// the module's getchar() waits without blocking the thread that runs it.

export const errno = {
  success: 0,
  badf: 8,
  inval: 28,
  nosys: 52,
  nospc: 51,
  pipe: 64,
  spipe: 70,
};

// Bytes kept for the call stack of an unwound module.
const unwind_stack_bytes = 16384;

class ProgramExit {
  constructor(code) {
    this.code = code;
  }
}

// Runs the compiled module with the host; resolves to its exit status.
export async function run_wasi(module, host) {
  let exports = null;
  const memory = () => exports.memory.buffer;
  const view = () => new DataView(memory());
  const args = (host.args ?? ["program"]).map((a) => new TextEncoder().encode(a + "\0"));

  // The bytes that a pending read will give, once rewound.
  let pending = null;
  let resumed = null;
  let rewinding = false;

  const gather = (iovs, count) => {
    const v = view();
    const parts = [];
    for (let i = 0; i < count; ++i) {
      const base = v.getUint32(iovs + 8 * i, true);
      const length = v.getUint32(iovs + 8 * i + 4, true);
      parts.push(new Uint8Array(memory(), base, length));
    }
    return parts;
  };

  const wasi = {
    fd_write(fd, iovs, count, written_at) {
      if (fd !== 1 && fd !== 2) {
        return errno.badf;
      }
      const parts = gather(iovs, count);
      const total = parts.reduce((sum, p) => sum + p.length, 0);
      const bytes = new Uint8Array(total);
      let at = 0;
      for (const p of parts) {
        bytes.set(p, at);
        at += p.length;
      }
      const failed = total > 0 ? host.write(fd, bytes) : 0;
      if (failed !== 0) {
        return failed;
      }
      view().setUint32(written_at, total, true);
      return errno.success;
    },
    fd_read(fd, iovs, count, read_at) {
      if (fd !== 0) {
        return errno.badf;
      }
      let got;
      if (rewinding) {
        exports.asyncify_stop_rewind();
        rewinding = false;
        got = resumed;
        resumed = null;
      } else {
        const room = gather(iovs, count).reduce((sum, p) => sum + p.length, 0);
        got = host.read(room);
        if (got instanceof Promise) {
          if (!exports.asyncify_start_unwind) {
            throw new Error("this module cannot wait for input: it was built without asyncify");
          }
          pending = got;
          view().setUint32(unwind_data, unwind_data + 8, true);
          exports.asyncify_start_unwind(unwind_data);
          return errno.success;
        }
      }
      if (typeof got === "number") {
        return got;
      }
      let at = 0;
      for (const p of gather(iovs, count)) {
        const part = got.subarray(at, at + p.length);
        p.set(part);
        at += part.length;
      }
      view().setUint32(read_at, at, true);
      return errno.success;
    },
    fd_fdstat_get(fd, stat_at) {
      if (fd > 2) {
        return errno.badf;
      }
      // A character device that cannot seek: a console.
      const v = view();
      v.setUint8(stat_at, 2);
      v.setUint16(stat_at + 2, 0, true);
      v.setBigUint64(stat_at + 8, fd === 0 ? 0x2n : 0x40n, true);
      v.setBigUint64(stat_at + 16, 0n, true);
      return errno.success;
    },
    fd_seek() {
      return errno.spipe;
    },
    fd_close() {
      return errno.success;
    },
    clock_time_get(clock, _precision, time_at) {
      if (clock !== 0 && clock !== 1) {
        return errno.inval;
      }
      view().setBigUint64(time_at, host.now(clock), true);
      return errno.success;
    },
    args_sizes_get(count_at, size_at) {
      view().setUint32(count_at, args.length, true);
      view().setUint32(
        size_at,
        args.reduce((sum, a) => sum + a.length, 0),
        true,
      );
      return errno.success;
    },
    args_get(pointers_at, text_at) {
      const v = view();
      let at = text_at;
      args.forEach((a, i) => {
        v.setUint32(pointers_at + 4 * i, at, true);
        new Uint8Array(memory(), at, a.length).set(a);
        at += a.length;
      });
      return errno.success;
    },
    environ_sizes_get(count_at, size_at) {
      view().setUint32(count_at, 0, true);
      view().setUint32(size_at, 0, true);
      return errno.success;
    },
    environ_get() {
      return errno.success;
    },
    proc_exit(code) {
      throw new ProgramExit(code);
    },
  };
  // Whatever else a module imports fails as WASI says an absent call does.
  const imports = {
    wasi_snapshot_preview1: new Proxy(wasi, {
      get: (target, name) => target[name] ?? (() => errno.nosys),
    }),
  };
  const instance = await WebAssembly.instantiate(module, imports);
  exports = instance.exports;

  // asyncify's data: where the unwound stack goes, and where it ends.
  let unwind_data = 0;
  if (exports.asyncify_start_unwind) {
    unwind_data = exports.malloc(8 + unwind_stack_bytes);
    view().setUint32(unwind_data, unwind_data + 8, true);
    view().setUint32(unwind_data + 4, unwind_data + 8 + unwind_stack_bytes, true);
  }
  for (;;) {
    try {
      exports._start();
    } catch (e) {
      if (e instanceof ProgramExit) {
        return e.code;
      }
      throw e;
    }
    if (pending === null) {
      return 0;
    }
    // Unwound in a read: wait for its bytes, then rewind into it.
    exports.asyncify_stop_unwind();
    resumed = await pending;
    pending = null;
    rewinding = true;
    exports.asyncify_start_rewind(unwind_data);
  }
}
