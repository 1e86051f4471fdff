# Installing like a Linux game. The program lies in PREFIX/lib/quorvex with its data and
# resources beside it, since the game finds everything beside its real executable; the programs
# people start are links in PREFIX/games. The desktop entry, the icons, the AppStream file and the
# manual page go where desktops and man look for them. `cpack -G DEB` packs the same tree.
include(GNUInstallDirs)

set(QUORVEX_INSTALL_DIR lib/quorvex)
set(QUORVEX_GAMES_DIR games)
# The sizes the picture generator draws the icon at.
set(QUORVEX_ICON_SIZES 16 24 32 48 64 128 256)

# AppStream names a component by its publisher's domain reversed: org.example.quorvex.
string(REPLACE "." ";" host_parts "${QUORVEX_PUBLISHER_HOST}")
list(REVERSE host_parts)
list(JOIN host_parts "." QUORVEX_APPSTREAM_ID)
if(NOT QUORVEX_APPSTREAM_ID MATCHES "\\.quorvex$")
  string(APPEND QUORVEX_APPSTREAM_ID ".quorvex")
endif()

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(QUORVEX_METAINFO ${CMAKE_BINARY_DIR}/packaging/${QUORVEX_APPSTREAM_ID}.metainfo.xml)
set(QUORVEX_APPSTREAM_BINARIES "")
foreach(program ${QUORVEX_INSTALLED_PROGRAMS})
  string(APPEND QUORVEX_APPSTREAM_BINARIES "    <binary>${program}</binary>\n")
endforeach()
configure_file(${packaging}/quorvex.metainfo.xml.in ${QUORVEX_METAINFO} @ONLY)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(TARGET quorvex)
  install(TARGETS ${QUORVEX_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${QUORVEX_INSTALL_DIR})
  # The build's data folder, without the settings a game run from the build may have left there.
  install(DIRECTORY ${QUORVEX_DATA_DIR}/ DESTINATION ${QUORVEX_INSTALL_DIR}/data
    PATTERN "*.stt" EXCLUDE
    PATTERN "*.stt.*" EXCLUDE
    PATTERN ".quorvex-write-*" EXCLUDE)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/resources/ DESTINATION ${QUORVEX_INSTALL_DIR}/resources)
  # Its presence tells the game that it is installed: settings then go to the user's folder.
  install(FILES ${packaging}/installed DESTINATION ${QUORVEX_INSTALL_DIR})

  install(CODE "
    set(QUORVEX_INSTALLED_PROGRAMS \"${QUORVEX_INSTALLED_PROGRAMS}\")
    set(QUORVEX_INSTALL_DIR \"${QUORVEX_INSTALL_DIR}\")
    set(QUORVEX_GAMES_DIR \"${QUORVEX_GAMES_DIR}\")
    include(\"${packaging}/InstallLinks.cmake\")")

  install(FILES ${packaging}/quorvex.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  foreach(size ${QUORVEX_ICON_SIZES})
    install(FILES ${CMAKE_BINARY_DIR}/resources/quorvex-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps RENAME quorvex.png)
  endforeach()
  install(FILES ${QUORVEX_METAINFO} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

  install(CODE "
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
    set(QUORVEX_MAN_SOURCE \"${packaging}/quorvex.6.in\")
    set(QUORVEX_MAN_DIR \"${CMAKE_INSTALL_MANDIR}\")
    set(QUORVEX_INSTALLED_PROGRAMS \"${QUORVEX_INSTALLED_PROGRAMS}\")
    set(QUORVEX_INSTALL_DIR \"${QUORVEX_INSTALL_DIR}\")
    set(QUORVEX_GAMES_DIR \"${QUORVEX_GAMES_DIR}\")
    include(\"${packaging}/InstallManPage.cmake\")")
endif()

# The Debian package: `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "The Quorvex team")
set(CPACK_PACKAGE_CONTACT "The Quorvex team <games@${QUORVEX_PUBLISHER_HOST}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade shoot-'em-up against waves of aliens")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvex is a single-player 2D arcade shoot-'em-up. Your ship flies at the
bottom of a scrolling jungle, sea or volcano; waves of aliens stream in along
curves, settle into formation and dive at you, firing bullets, eggs, missiles
and lasers. One power gauge is both your life and your weapon level. Three
routes of levels end with a boss; the game remembers the best score of each.
.
The package also holds quorvex-sim, which plays the game without a window,
and quorvex-level, the level tool for modders.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${QUORVEX_PUBLISHER_HOST}/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link come from dpkg-shlibdeps. Some are opened at run time: SDL
# loads libGL for the GLX context (the programs link only libOpenGL), the launcher reads its font
# (QUORVEX_LAUNCHER_FONT), and Help opens the page through the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
