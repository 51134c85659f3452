# Install rules and packages (cmake --install, cpack). The layout follows GNUInstallDirs:
#   bin/flotsam                                    the game
#   share/flotsam/content/                         its content, found relative to bin/
#   share/applications/flotsam.desktop             the menu entry
#   share/metainfo/org.flotsamfleet.Flotsam.metainfo.xml
#   share/icons/hicolor/{NxN,scalable}/apps/       the icon
#   share/man/man6/flotsam.6                       the manual, made from --help
#   share/doc/flotsam/                             LICENSE, THIRD-PARTY-NOTICES.md
set(FLOTSAM_APP_ID org.flotsamfleet.Flotsam)

install(TARGETS flotsam RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/flotsam/content)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Generated at build time by running what was just built, so a cross build skips them.
if(NOT CMAKE_CROSSCOMPILING)
  set(FLOTSAM_MAN_PAGE ${CMAKE_BINARY_DIR}/flotsam.6)
  add_custom_command(OUTPUT ${FLOTSAM_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:flotsam> -DOUT=${FLOTSAM_MAN_PAGE} -DVERSION=${PROJECT_VERSION}
            -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS flotsam ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the manual page from flotsam --help")
  add_custom_target(flotsam_man ALL DEPENDS ${FLOTSAM_MAN_PAGE})
  install(FILES ${FLOTSAM_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

if(TARGET flotsam_desktop)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/flotsam.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/${FLOTSAM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/flotsam.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  if(NOT CMAKE_CROSSCOMPILING)
    # The PNG sizes are drawn by the same code that gives the window its icon.
    add_executable(flotsam_make_icons ${CMAKE_SOURCE_DIR}/tools/MakeIcons.cpp ${CMAKE_SOURCE_DIR}/src/platform/sdl/AppIcon.cpp)
    target_link_libraries(flotsam_make_icons PRIVATE flotsam_engine)
    flotsam_warnings(flotsam_make_icons)
    set(FLOTSAM_ICONS ${CMAKE_BINARY_DIR}/icons/hicolor)
    add_custom_command(OUTPUT ${FLOTSAM_ICONS}/256x256/apps/flotsam.png
      COMMAND flotsam_make_icons ${FLOTSAM_ICONS}
      DEPENDS flotsam_make_icons
      COMMENT "Drawing the icon sizes")
    add_custom_target(flotsam_icons ALL DEPENDS ${FLOTSAM_ICONS}/256x256/apps/flotsam.png)
    install(DIRECTORY ${FLOTSAM_ICONS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  endif()
endif()

set(CPACK_PACKAGE_NAME flotsam)
set(CPACK_PACKAGE_VENDOR "The Flotsam Fleet developers")
set(CPACK_PACKAGE_CONTACT "The Flotsam Fleet developers <flotsam@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade game: grow a ship from floating rafts and sink the fleets you meet")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The library dependencies come from what the binary links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens OpenGL at run time, so the linker never records it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
