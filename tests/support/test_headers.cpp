// The translation unit that precompiles the tests' common headers
// (tests/CMakeLists.txt, test_headers): it holds nothing but them, which the
// build includes before it, and runs no test.
