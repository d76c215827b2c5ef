# Installing TULMA and its Debian package (CPack, DEB generator).
#   programs              <prefix>/bin: tulma, tulma-admin, tulma-report
#   program folder files  <prefix>/share/tulma: manual.pdf, changes/tulma.chl, bmp/logo.bmp (the program
#                         finds them there through managers/u_ProgramFiles.h, and beside itself in build/)
#   desktop               the .desktop entry, the icon in the hicolor theme (SVG and PNG sizes), man pages
# Build artefacts made here: build/manual.pdf (from docs/manual/*.md) and build/icons/.
# A Debian package installs below /usr; so does "cmake --install" unless told otherwise.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install prefix" FORCE)
endif()
include(GNUInstallDirs)

set(TULMA_SHARE_SUBDIR ${CMAKE_INSTALL_DATADIR}/tulma)
# The share folder of the installed program, for a program started from somewhere else than <prefix>/bin.
target_compile_definitions(tulma_managers PRIVATE TULMA_SHARE_DIR="${CMAKE_INSTALL_FULL_DATADIR}/tulma")

install(TARGETS tulma-admin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TULMA_ROOT}/changes/tulma.chl DESTINATION ${TULMA_SHARE_SUBDIR}/changes)
install(FILES ${TULMA_ROOT}/packaging/man/tulma-admin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(EXISTS ${TULMA_ROOT}/bmp/logo.bmp)
  install(FILES ${TULMA_ROOT}/bmp/logo.bmp DESTINATION ${TULMA_SHARE_SUBDIR}/bmp)
endif()

if(TULMA_BUILD_UI)
  # The user manual: the chapters in the order of their file names, turned into build/manual.pdf.
  add_executable(tulma-manual ${TULMA_ROOT}/tools/manual/u_manual_Main.cpp)
  target_link_libraries(tulma-manual PRIVATE Qt6::Gui)
  file(GLOB TULMA_MANUAL_CHAPTERS CONFIGURE_DEPENDS ${TULMA_ROOT}/docs/manual/*.md)
  list(SORT TULMA_MANUAL_CHAPTERS)
  file(GLOB TULMA_SCREENSHOTS CONFIGURE_DEPENDS ${TULMA_ROOT}/docs/screenshots/*.png)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/manual.pdf
                     COMMAND tulma-manual ${PROJECT_BINARY_DIR}/manual.pdf ${TULMA_MANUAL_CHAPTERS}
                     DEPENDS tulma-manual ${TULMA_MANUAL_CHAPTERS} ${TULMA_SCREENSHOTS}
                     COMMENT "Příručka manual.pdf")
  add_custom_target(tulma_manual ALL DEPENDS ${PROJECT_BINARY_DIR}/manual.pdf)

  # The icon: the SVG itself and PNG renderings of it for the sizes desktops ask for.
  add_executable(tulma-icon ${TULMA_ROOT}/tools/icons/u_icons_Main.cpp)
  target_link_libraries(tulma-icon PRIVATE Qt6::Gui Qt6::Svg)
  set(TULMA_ICON ${TULMA_ROOT}/resources/icons/TULMA.svg)
  set(icon_outputs "")
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/tulma.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
                       COMMAND tulma-icon ${TULMA_ICON} ${size} ${png}
                       DEPENDS tulma-icon ${TULMA_ICON})
    list(APPEND icon_outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(tulma_icons ALL DEPENDS ${icon_outputs})
  install(FILES ${TULMA_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME tulma.svg)

  install(FILES ${PROJECT_BINARY_DIR}/manual.pdf DESTINATION ${TULMA_SHARE_SUBDIR})
  install(FILES ${TULMA_ROOT}/packaging/tulma.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${TULMA_ROOT}/packaging/man/tulma.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(TARGET tulma)
    install(TARGETS tulma RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # The manual is found beside the built program as beside the installed one.
    add_dependencies(tulma tulma_manual)
  endif()
  if(TARGET tulma-report)
    install(TARGETS tulma-report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${TULMA_ROOT}/packaging/man/tulma-report.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endif()

# Debian's documentation of the package: copyright and the compressed changelog.
set(TULMA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tulma)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
                   COMMAND gzip -9nc ${TULMA_ROOT}/packaging/changelog > ${PROJECT_BINARY_DIR}/packaging/changelog.gz
                   DEPENDS ${TULMA_ROOT}/packaging/changelog)
add_custom_target(tulma_package_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${TULMA_ROOT}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${TULMA_DOC_DIR})
# Man pages are installed compressed, as Debian expects them.
install(CODE "file(GLOB pages \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/*.1\")
              foreach(page IN LISTS pages)
                execute_process(COMMAND gzip -9nf \${page})
              endforeach()")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tulma)
set(CPACK_PACKAGE_VENDOR "Kavor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "TULMA developers <tulma@kavor.cz>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "records of a tool crib (stock, loans, issues)")
# The extended description; the synopsis is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "TULMA keeps the records of a plant's tool crib: the material catalog, the
stock card of every article, numbered pieces, storage places, carts and every
movement of stock as a voucher (receipt, issue, short- and long-term loan,
return, discard), with workers and their departments. It prints reports and
exports spreadsheets. Its texts and data are Czech.
.
The package holds the desktop program tulma, the command-line companion
tulma-admin and tulma-report, which writes reports and exports to files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link (Qt 6, pugixml, libxlsxwriter, zint ...) come from dpkg-shlibdeps;
# Qt's platform plugins and the fonts the reports are laid out in are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libxlsxwriter is named by the package that holds the library found at configure time, since a program
# may not link it yet while the exports that write workbooks are loaded through the report library.
set(TULMA_EXTRA_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-liberation, fonts-dejavu-core")
find_library(TULMA_XLSXWRITER_LIBRARY NAMES xlsxwriter)
if(TULMA_XLSXWRITER_LIBRARY)
  get_filename_component(xlsxwriter_real ${TULMA_XLSXWRITER_LIBRARY} REALPATH)
  execute_process(COMMAND dpkg-query -S ${xlsxwriter_real} OUTPUT_VARIABLE xlsxwriter_owner
                  ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ":.*$" "" xlsxwriter_package "${xlsxwriter_owner}")
  if(xlsxwriter_package)
    string(APPEND TULMA_EXTRA_DEPENDS ", ${xlsxwriter_package}")
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TULMA_EXTRA_DEPENDS}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "evince | okular | pdf-viewer, libreoffice-calc, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
