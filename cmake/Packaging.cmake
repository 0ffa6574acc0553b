# Installation (`cmake --install`) and the Debian package (`cpack`, scripts/package.sh).
#
# The three programs go to bin/ and libexec/strativa/; strativa-cli finds strativa-report
# beside itself (the build folder) or, installed, in libexec/strativa/ relative to its own
# folder, so an installation works under any prefix and when a package is unpacked anywhere.
# The desktop entry, icons, file types, metainfo, manual pages and the bash completion come
# from packaging/.

include(GNUInstallDirs)

# The date of this version's release: the manual pages, the metainfo and the changelog.
set(STRATIVA_RELEASE_DATE 2026-12-18)
set(STRATIVA_RELEASE_DATE_RFC2822 "Fri, 18 Dec 2026 12:00:00 +0000")
set(STRATIVA_VERSION ${PROJECT_VERSION})

set(STRATIVA_REPORT_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/strativa)
file(RELATIVE_PATH report_dir_from_bin /prefix/${CMAKE_INSTALL_BINDIR}
  /prefix/${STRATIVA_REPORT_INSTALL_DIR})
target_compile_definitions(strativa_cli_common PUBLIC STRATIVA_VERSION="${PROJECT_VERSION}"
  STRATIVA_REPORT_DIR_FROM_BIN="${report_dir_from_bin}")

install(TARGETS strativa strativa-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS strativa-report RUNTIME DESTINATION ${STRATIVA_REPORT_INSTALL_DIR})

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(made ${CMAKE_BINARY_DIR}/packaging)

# Manual pages and the changelog, with this version and date, compressed as Debian keeps them
# (gzip -n: no name or time inside, so the same sources give the same bytes).
configure_file(${packaging}/org.strativa.Strativa.metainfo.xml
  ${made}/org.strativa.Strativa.metainfo.xml @ONLY)
set(compressed)
foreach(page strativa.1 strativa-cli.1)
  configure_file(${packaging}/man/${page} ${made}/${page} @ONLY)
  list(APPEND compressed ${page})
endforeach()
configure_file(${packaging}/changelog.in ${made}/changelog @ONLY)
list(APPEND compressed changelog)
set(compressed_files)
foreach(name IN LISTS compressed)
  add_custom_command(OUTPUT ${made}/${name}.gz
    COMMAND gzip -9n -c ${made}/${name} > ${made}/${name}.gz
    DEPENDS ${made}/${name} VERBATIM)
  list(APPEND compressed_files ${made}/${name}.gz)
endforeach()
add_custom_target(strativa_packaging_files ALL DEPENDS ${compressed_files})

install(FILES ${made}/strativa.1.gz ${made}/strativa-cli.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${made}/changelog.gz ${packaging}/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/strativa)
install(FILES ${packaging}/org.strativa.Strativa.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${made}/org.strativa.Strativa.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/org.strativa.Strativa.mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME org.strativa.Strativa.xml)
install(FILES ${packaging}/icons/org.strativa.Strativa.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${packaging}/icons/${size}x${size}/org.strativa.Strativa.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${packaging}/bash-completion/strativa-cli
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${packaging}/strativa.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME strativa)

# The Debian package: build/strativa_VERSION_ARCH.deb. Its library dependencies come from
# dpkg-shlibdeps; the fonts the pages and the raw viewer are drawn with are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME strativa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Strativa developers")
set(CPACK_PACKAGE_CONTACT "Strativa developers <developers@strativa.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "cone penetration test plots and soil classification")
set(CPACK_PACKAGE_DESCRIPTION
  "Strativa loads a cone penetration test (CPT) sounding from a data file
(GEF-CPT, AGS4, BRO-XML, headed tables or plain ASCII columns in
millivolts, English or SI units), plots the tip resistance, the sleeve friction and the friction
ratio against depth, and classifies the soil along depth with the Zhang and
Tumay (1999) method. Each chart screen prints on one page and can be saved
as a PDF.

The command-line tool strativa-cli classifies many soundings in one run and
writes CSV tables or printed pages.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Only what the install rules above name goes into the package.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Strativa;ALL;/")
include(CPack)

# The package test builds the package from this build and checks it unpacked. It runs in the
# normal build only: the sanitizer build's programs are not what a package ships.
if(NOT STRATIVA_SANITIZE)
  add_test(NAME package_deb COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/package-test.sh
    ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
  set_tests_properties(package_deb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()

# Every C and C++ source begins with its licence line.
add_test(NAME source_licence_lines COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
  -P ${CMAKE_SOURCE_DIR}/cmake/CheckLicenceLines.cmake)
