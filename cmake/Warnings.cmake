# Warnings on for all our own code; sanitizers for the whole build when asked.
add_compile_options(-Wall -Wextra)
if(QUORVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Checked code runs its tests, not the game: -O1 as the sanitizers advise, and line tables only,
  # which is all their reports need. Both compile much faster than -O2 with full debug data.
  add_compile_options(-O1 -g1)
endif()
# Fuzz builds instrument the libraries the fuzz targets link for coverage (tests/robustness);
# only the fuzz targets link libFuzzer's main.
if(QUORVEX_FUZZ)
  set(QUORVEX_FUZZ_SECONDS 60 CACHE STRING "Seconds each fuzz target runs in the fuzz group")
endif()
