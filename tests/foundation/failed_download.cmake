include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/third_party/Fetch.cmake")
file(REMOVE_RECURSE "${ZVR_CACHE_DIR}")
# Nothing listens on the discard port, so every attempt is refused at once.
set(ENV{npm_config_registry} "http://127.0.0.1:9/")
set(ENV{npm_config_fetch_retries} 0)
string(SHA256 digest "as published")
zvr_fetch(example NPM example VERSION 1.0 SHA256 ${digest})
