# Writes the page's service worker: the template with the list of every file of the page and a
# version made from what they hold.
#   cmake -DPAGE_DIR=... -DTEMPLATE=... -P service_worker.cmake
file(GLOB_RECURSE files RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(REMOVE_ITEM files service_worker.js)
list(SORT files)
set(listed "'./'")
set(hashes "")
foreach(f ${files})
  string(APPEND listed ", '${f}'")
  file(SHA256 ${PAGE_DIR}/${f} hash)
  string(APPEND hashes "${f}:${hash};")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 KELVANE_PAGE_VERSION)
set(KELVANE_PAGE_FILES "${listed}")
configure_file(${TEMPLATE} ${PAGE_DIR}/service_worker.js @ONLY)
