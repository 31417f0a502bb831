# Options shared by every target of the project.
add_library(gw_options INTERFACE)
target_compile_features(gw_options INTERFACE cxx_std_20)
target_compile_options(gw_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wno-unused-parameter)
# The test build (scripts/test, CI) turns every warning into an error.
if(GW_WERROR)
  target_compile_options(gw_options INTERFACE -Werror)
endif()
target_compile_definitions(gw_options INTERFACE
  QT_NO_KEYWORDS
  GW_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  GW_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  GW_VERSION_RELEASE=${PROJECT_VERSION_PATCH}
  GW_VERSION_BUILD=${PROJECT_VERSION_TWEAK})

# The sanitizer build: the core gets AddressSanitizer, UBSan and libFuzzer's
# coverage counters; the fuzz targets link libFuzzer's main as well, the
# sanitizer tests GoogleTest's.
add_library(gw_fuzz INTERFACE)
target_compile_options(gw_fuzz INTERFACE
  -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
target_link_options(gw_fuzz INTERFACE -fsanitize=address,undefined)

# The test programs' own code is built for a quick build rather than for
# speed (-Og; the code under test keeps its optimisation): it takes a fifth
# off compiling the tests from scratch.
add_library(gw_test_code INTERFACE)
target_compile_options(gw_test_code INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Og>)
