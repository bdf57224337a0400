#!/usr/bin/env bash
# The WebAssembly build, its process tests under node and the page's tests.
#
# The web build: the eight programs built for WebAssembly with clang 14 and
# WASI, and the page in build/web/site (cmake --workflow --preset web); the
# process tests run on the modules under node, perfect-search's whole run
# included, and the page in Debian's headless Chromium and firefox-esr, both
# driven by puppeteer-core (npm ci in tests/web) through the same test, each
# report against the Linux program's; perfect-search.wasm must hold the
# SIMD128 scan's instructions, and a site built with -DDIVISOR_SCAN=portable
# none, saying in its programs.json that it needs none.
# packages: cmake make g++ libgtest-dev clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 binaryen wabt groff chromium firefox-esr nodejs
source .ci/lib.sh

if ! command -v npm >/dev/null; then
  echo "web: npm is missing (it comes with node)" >&2
  exit 1
fi
# The page's test drives Chromium and Firefox with the driver that the lock
# file pins; it never downloads a browser of its own.
(cd tests/web && npm ci --no-audit --no-fund)
# Here the page's tests may not be skipped for want of a browser or the
# driver.
export WEB_PAGE_TEST_REQUIRED=1
suite web

# The SIMD128 scan is the one the web build takes: its multiplies and
# unsigned minimums are in perfect-search's module.
simd=$(wasm-objdump -d build/web/bin/perfect-search.wasm | grep -cE 'i32x4\.mul|i32x4\.min_u' || true)
if ((simd == 0)); then
  echo "web: perfect-search.wasm holds no SIMD128 multiply or minimum" >&2
  exit 1
fi
echo "web: perfect-search.wasm holds $simd SIMD128 multiplies and unsigned minimums"

# A portable site runs in an engine without SIMD: no module of it holds a
# SIMD128 instruction, and its list says so, which the page reads (the page
# test checks what the page does with each answer).
cmake --preset web -B build/web-portable -DDIVISOR_SCAN=portable
cmake --build build/web-portable --target web_site -j "$JOBS"
if ! grep -q '"needs_simd": false' build/web-portable/site/programs.json; then
  echo "web: the portable site's programs.json does not say that it needs no SIMD" >&2
  exit 1
fi
for module in build/web-portable/site/*.wasm; do
  if wasm-objdump -d "$module" | grep -qE '\b(v128|i8x16|i16x8|i32x4|i64x2|f32x4|f64x2)\.'; then
    echo "web: the portable site's $(basename "$module") holds SIMD128 instructions" >&2
    exit 1
  fi
done
echo "web: the portable site's modules hold no SIMD128 instruction"
