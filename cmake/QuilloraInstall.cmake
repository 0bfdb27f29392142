# Installation into the standard places, and the Debian package that
# scripts/package builds with CPack. The shipped data (servers.ini, the
# server-list announcement, the help manual, the editor's scripts) is built
# into the executables as Qt resources, so the program finds it wherever it
# is installed and the same way from the build folder.
include(GNUInstallDirs)

set(app_id com.ferrovane.Quillora)
set(desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)

install(TARGETS quillora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET quillora-sandbox)
    install(TARGETS quillora-sandbox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${desktop_dir}/${app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_dir}/${app_id}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
file(GLOB icon_sizes RELATIVE ${desktop_dir}/icons CONFIGURE_DEPENDS ${desktop_dir}/icons/*)
foreach(size ${icon_sizes})
    install(FILES ${desktop_dir}/icons/${size}/${app_id}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Packaging installs what is built already (scripts/package builds first);
# it must not start a build of everything, tests included.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillora)
set(CPACK_PACKAGE_VERSION ${QUILLORA_PROGRAM_VERSION})
set(CPACK_PACKAGE_VENDOR Ferrovane)
set(CPACK_PACKAGE_CONTACT "Quillora developers <quillora@ferrovane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop blog client")
set(CPACK_PACKAGE_DESCRIPTION
    "Writes blog entries in a visual HTML editor, keeps them as local documents and publishes them to blogs that speak the Blogger XML-RPC interface. Includes a local sandbox blog server.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quillora)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillora.ferrovane.invalid/")
# The libraries the executables link are found by dpkg-shlibdeps; the plugins
# Qt loads at run time are not linked and are named here: the SVG icons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Spell checking and kept passwords want these; without them the program
# says so and goes on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-en-us, gnome-keyring")
include(CPack)
