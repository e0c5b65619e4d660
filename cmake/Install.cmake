# What `cmake --install` puts where (GNUInstallDirs), and the Debian package CPack
# makes of it (scripts/package).
set(_programs quillon-cli glimmer)
if(QUILLON_BUILD_GUI)
  list(APPEND _programs quillon faultline)
endif()
install(TARGETS ${_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and metainfo carry the version; they are filled in at configure time.
set(_man_pages quillon-cli glimmer)
if(QUILLON_BUILD_GUI)
  list(APPEND _man_pages quillon faultline)
endif()
foreach(_page IN LISTS _man_pages)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${_page}.1 ${PROJECT_BINARY_DIR}/man/${_page}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${_page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

if(QUILLON_BUILD_GUI)
  set(_desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
  foreach(_app IN ITEMS quillon faultline)
    install(FILES ${_desktop}/${_app}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${_desktop}/icons/${_app}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${_desktop}/icons/${_app}-48.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
            RENAME ${_app}.png)
  endforeach()
  configure_file(${_desktop}/quillon.metainfo.xml ${PROJECT_BINARY_DIR}/metainfo/net.tarvik.Quillon.metainfo.xml @ONLY)
  configure_file(${_desktop}/faultline.metainfo.xml ${PROJECT_BINARY_DIR}/metainfo/net.marrowby.Faultline.metainfo.xml
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/metainfo/net.tarvik.Quillon.metainfo.xml
                ${PROJECT_BINARY_DIR}/metainfo/net.marrowby.Faultline.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR Tarvik)
set(CPACK_PACKAGE_CONTACT "Tarvik <quillon@tarvik.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hex editor for files, disk sectors and memory, with Faultline and Glimmer")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillon edits the bytes of files, disk sectors and memory dumps; quillon-cli runs its engine from the shell.\n Faultline looks up system error codes; glimmer prints the application ID of a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library dependency names them: the X11/Wayland platform
# plugins and the SVG icon engine; a font for the Chinese texts, and xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, xdg-utils")
include(CPack)
