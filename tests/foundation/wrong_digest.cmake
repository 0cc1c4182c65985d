include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/third_party/Fetch.cmake")
file(WRITE "${ZVR_CACHE_DIR}/downloads/example-1.0.archive" "tampered with")
string(SHA256 digest "as published")
zvr_fetch(example NPM example VERSION 1.0 SHA256 ${digest})
