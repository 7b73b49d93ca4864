# What `cmake --install` puts under the prefix (FHS):
#   bin/tnmomiji, bin/tnmomiji-admin
#   share/tnmomiji/layouts/*.rpt, share/tnmomiji/help/*
#   share/applications/tnmomiji-<screen>.desktop   one per screen started directly
#   share/icons/hicolor/scalable/apps/tnmomiji.svg
#   share/man/man1/tnmomiji.1.gz, share/man/man1/tnmomiji-admin.1.gz
# The program finds layouts and help pages there through the executable's
# folder (../share/tnmomiji), so an unpacked package works where it lies.
include(GNUInstallDirs)

install(TARGETS tnmomiji tnmomiji-admin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/layouts/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tnmomiji/layouts
  FILES_MATCHING PATTERN "*.rpt")
if(EXISTS ${PROJECT_SOURCE_DIR}/help)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tnmomiji/help)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/tnmomiji.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The screens the shop starts from the desktop menu: launch mode, file name
# part, menu name, the menu's search words besides the name (comma between).
# A screen that joins the registry adds its line here.
set(MOMIJI_LAUNCHERS
  "1|order|ＴＮもみじまる 受注伝票|受注,注文,伝票"
  "2|nouhin|ＴＮもみじまる 納品書印刷|納品書,印刷"
  "3|okuri|ＴＮもみじまる 送り状印刷|送り状,ラベル,宅配便,印刷"
  "4|yuufuri|ＴＮもみじまる 払込取扱票印刷|払込取扱票,郵便振替,印刷"
  "5|inmoney|ＴＮもみじまる 入金伝票|入金,売掛金,伝票"
  "6|henden|ＴＮもみじまる 返品伝票|返品,伝票"
  "7|cdai|ＴＮもみじまる 顧客台帳|顧客,台帳,売掛金"
  "8|jyuread|ＴＮもみじまる 受注読込|受注,取込,メール"
  "9|toiban|ＴＮもみじまる お問合わせ番号入力|お問合わせ番号,追跡番号"
)
set(MOMIJI_DESKTOP_FILES)
foreach(entry IN LISTS MOMIJI_LAUNCHERS)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 LAUNCHER_MODE)
  list(GET parts 1 LAUNCHER_FILE)
  list(GET parts 2 LAUNCHER_NAME)
  list(GET parts 3 LAUNCHER_KEYWORDS)
  string(REPLACE "," ";" LAUNCHER_KEYWORDS "${LAUNCHER_KEYWORDS}")
  set(out ${PROJECT_BINARY_DIR}/desktop/tnmomiji-${LAUNCHER_FILE}.desktop)
  configure_file(${PROJECT_SOURCE_DIR}/data/desktop/launcher.desktop.in ${out} @ONLY)
  list(APPEND MOMIJI_DESKTOP_FILES ${out})
endforeach()
install(FILES ${MOMIJI_DESKTOP_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Manual pages, compressed as Debian wants them.
set(MOMIJI_MAN_PAGES)
foreach(page tnmomiji.1 tnmomiji-admin.1)
  set(out ${PROJECT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/man/${page} > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/man/${page} VERBATIM)
  list(APPEND MOMIJI_MAN_PAGES ${out})
endforeach()
add_custom_target(momiji_man_pages ALL DEPENDS ${MOMIJI_MAN_PAGES})
install(FILES ${MOMIJI_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
