cmake_minimum_required(VERSION 3.25)
# Writes <site>/build-info.js: the unpacked sizes of the wasm and the asset package,
# which the page's loading bar counts against. Run: cmake -DSITE=<folder> -P BuildInfo.cmake
file(SIZE ${SITE}/cannon.wasm wasm)
file(SIZE ${SITE}/cannon.data data)
file(WRITE ${SITE}/build-info.js "export const sizes = { wasm: ${wasm}, data: ${data} };\n")
