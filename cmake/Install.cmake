# `cmake --install build --prefix P` and `cpack -G DEB`: the programs in bin/, the components
# with their data file and the updater in ECU_INSTALL_COMPONENT_DIR (found from bin/ by the
# relative path ECU_COMPONENT_DIR_FROM_BIN), the desktop entry, icon and metainfo in share/.
set(ECU_APP_ID org.gasecu.EcuService)

# Programs a user runs.
set(ecu_installed_programs ecuservice ecusim ecu-config ecu-install-settings)
install(TARGETS ${ecu_installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(TARGETS Resources ConfigBase Languages RAD2005
  LIBRARY DESTINATION ${ECU_INSTALL_COMPONENT_DIR})
# The updater reads the personalisation beside it, so it lives with the components.
install(TARGETS LiveUpdate RUNTIME DESTINATION ${ECU_INSTALL_COMPONENT_DIR})
# It holds secrets: readable by its owner only, as in the build.
install(FILES ${PROJECT_SOURCE_DIR}/components/personalisation/Resources.conf
  DESTINATION ${ECU_INSTALL_COMPONENT_DIR} PERMISSIONS OWNER_READ OWNER_WRITE)

install(FILES ${PROJECT_SOURCE_DIR}/desktop/${ECU_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/components/personalisation/pictures/icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME ${ECU_APP_ID}.png)
configure_file(${PROJECT_SOURCE_DIR}/desktop/${ECU_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${ECU_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${ECU_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The system-wide settings defaults a first run needs (see src/settings/UserRegistry.h): under
# <prefix>/etc/xdg, or /etc/xdg for the prefix /usr, where the tool and XDG look for them. The
# prefix is only known when installing (cpack installs below a staging folder ending in /usr).
file(STRINGS ${PROJECT_SOURCE_DIR}/components/personalisation/Resources.conf ECU_REGISTRY_KEY
  REGEX "^RegKey *=")
string(REGEX REPLACE "^RegKey *= *" "" ECU_REGISTRY_KEY "${ECU_REGISTRY_KEY}")
configure_file(${PROJECT_SOURCE_DIR}/desktop/registry-defaults.ini.in
  ${CMAKE_BINARY_DIR}/desktop/registry.ini @ONLY)
install(CODE "
  string(REGEX REPLACE \"/usr/?\$\" \"\" ecu_config_prefix \"\${CMAKE_INSTALL_PREFIX}\")
  file(INSTALL \"${CMAKE_BINARY_DIR}/desktop/registry.ini\"
    DESTINATION \"\${ecu_config_prefix}/etc/xdg/ecuservice\")
")

# Debian's documentation of the package: its copyright and its changelog (a native package's,
# compressed as Debian's tools compress it).
set(ECU_PACKAGE_CONTACT "Gas ECU service tool team <packages@gasecu.org>"
  CACHE STRING "Maintainer of the Debian package")
install(FILES ${PROJECT_SOURCE_DIR}/desktop/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ecuservice)
configure_file(${PROJECT_SOURCE_DIR}/desktop/debian/changelog.in
  ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
find_program(ECU_GZIP gzip REQUIRED)
execute_process(COMMAND ${ECU_GZIP} -9nf ${CMAKE_BINARY_DIR}/debian/changelog -c
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/debian/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ecuservice)

set(CPACK_PACKAGE_NAME ecuservice)
set(CPACK_PACKAGE_VENDOR "Gas ECU service tool team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Service tool for sequential gas-injection control units")
set(CPACK_PACKAGE_DESCRIPTION "\
A workshop's tool for sequential gas-injection engine control units
(LPG and natural gas): connect and identify the control unit, configure
the installation, run its automatic calibration, watch and record live
values, read and clear faults, keep configuration files and restore
points, and reprogram the firmware. A virtual control unit (ecusim) and
a command-line inspector of configuration files (ecu-config) come with
it.")
set(CPACK_PACKAGE_CONTACT "${ECU_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Stripped programs and libraries; their debug information goes to a separate -dbgsym package
# (a .ddeb), as Debian ships it. The build must carry it (RelWithDebInfo, the default).
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# Dependencies are the Debian packages of the libraries the programs and components link
# (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windowing plugins are a package of their own; Qt's translations make its standard
# buttons and file dialogs speak the tool's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
# Installed by root, the data file is given to the dialout group (see the script).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(ECU_PACKAGE_COMPONENT_DIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${ECU_INSTALL_COMPONENT_DIR})
configure_file(${PROJECT_SOURCE_DIR}/desktop/postinst.in ${CMAKE_BINARY_DIR}/debian/postinst
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/postinst
  ${PROJECT_SOURCE_DIR}/desktop/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
