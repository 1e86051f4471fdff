# The Windows build's outside code: the system's own interfaces through mingw-w64's headers and
# import libraries, and the header-only decoders of Debian's libstb-dev and libtomlplusplus-dev.
# Neither is on the cross compiler's path, and /usr/include as a whole must not be (its C library
# headers are Linux's): stb's folder holds only stb, and toml++ gets a folder of its own in the
# build that links to its headers.
find_package(Threads REQUIRED)
# mingw-w64's GCC 12 warns of overlapping copies inside std::string's own concatenation at -O2,
# where there are none.
add_compile_options(-Wno-restrict)

set(QUORVEX_STB_DIR /usr/include/stb CACHE PATH "Folder of stb_image.h and stb_vorbis.h (libstb-dev)")
set(QUORVEX_TOMLPP_DIR /usr/include/toml++ CACHE PATH "Folder of toml.h (libtomlplusplus-dev)")
foreach(header stb_image.h stb_vorbis.h)
  if(NOT EXISTS ${QUORVEX_STB_DIR}/${header})
    message(FATAL_ERROR "${header} not found in ${QUORVEX_STB_DIR}: install libstb-dev")
  endif()
endforeach()
if(NOT EXISTS ${QUORVEX_TOMLPP_DIR}/toml.h)
  message(FATAL_ERROR "toml.h not found in ${QUORVEX_TOMLPP_DIR}: install libtomlplusplus-dev")
endif()

set(outside_headers ${CMAKE_BINARY_DIR}/outside-headers)
file(MAKE_DIRECTORY ${outside_headers})
file(CREATE_LINK ${QUORVEX_TOMLPP_DIR} ${outside_headers}/toml++ SYMBOLIC)

add_library(quorvex_stb INTERFACE)
target_include_directories(quorvex_stb SYSTEM INTERFACE ${QUORVEX_STB_DIR})
add_library(quorvex_tomlpp INTERFACE)
target_include_directories(quorvex_tomlpp SYSTEM INTERFACE ${outside_headers})
target_compile_definitions(quorvex_tomlpp INTERFACE TOML_HEADER_ONLY=1)

# The data set comes from a Linux build, whose generators made it.
set(QUORVEX_DATA_FROM "" CACHE PATH "Linux build folder whose data/ and resources/ the Windows build ships")
if(NOT QUORVEX_DATA_FROM OR NOT EXISTS ${QUORVEX_DATA_FROM}/data/sprites/sprites.ini)
  message(FATAL_ERROR "QUORVEX_DATA_FROM must name a Linux build folder with a generated data set")
endif()
