cmake_minimum_required(VERSION 3.25)
# Writes what the site says about itself, once its other files are in place:
# - <site>/build-info.js: the site's version and the unpacked sizes of the wasm and the
#   asset package, which the page's loading bar counts against;
# - <site>/sw.js, the service worker, from TEMPLATE with that version and the list of
#   files it keeps for offline play.
# The version is a hash of every file's contents, so any change makes a new version.
# Run: cmake -DSITE=<folder> -DFILES=<name|name|...> -DTEMPLATE=<sw.js.in> -P SiteFiles.cmake
string(REPLACE "|" ";" files "${FILES}")
set(hashes "")
foreach(name ${files})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name}:${hash}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 CC_SITE_VERSION)

file(SIZE ${SITE}/cannon.wasm wasm)
file(SIZE ${SITE}/cannon.data data)
file(WRITE ${SITE}/build-info.js
     "export const version = \"${CC_SITE_VERSION}\";\nexport const sizes = { wasm: ${wasm}, data: ${data} };\n")

list(APPEND files build-info.js)
list(TRANSFORM files PREPEND "\"")
list(TRANSFORM files APPEND "\"")
list(JOIN files ", " CC_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
