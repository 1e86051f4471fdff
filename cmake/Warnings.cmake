# Warnings on for all our own code; sanitizers for the whole build when asked.
add_compile_options(-Wall -Wextra)
if(QUORVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Fuzz builds instrument every library for coverage; only the fuzz targets link libFuzzer's main.
if(QUORVEX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
  set(QUORVEX_FUZZ_SECONDS 60 CACHE STRING "Seconds each fuzz target runs in the fuzz group")
endif()
