# Fund transfers and bank signing: the portable decisions, filters, addresses and requests
# (tested natively) and, on Windows, their dialogs, built into trade.dll.
set(FD ${CMAKE_CURRENT_LIST_DIR})
add_library(yav_trade_funds STATIC ${FD}/fundinput.cpp ${FD}/bankurl.cpp ${FD}/fundrequests.cpp ${FD}/fundmenu.cpp)
target_include_directories(yav_trade_funds PUBLIC ${FD})
target_link_libraries(yav_trade_funds PUBLIC yav_trade_session)

yav_test(FundLogicTest SOURCES ${FD}/tests/fundlogic_test.cpp LIBS yav_trade_funds)

if(YAV_WIN)
  add_library(yav_trade_funds_win STATIC ${FD}/bankbrowser.cpp ${FD}/moneyinoutdlg.cpp ${FD}/moneyinoutlistdlg.cpp
    ${FD}/signdlgs.cpp ${FD}/fundmenuwnd.cpp)
  target_link_libraries(yav_trade_funds_win PUBLIC yav_trade_funds yav_trade_controls_win yavmfc shell32)
  set(YAV_TRADE_FUNDS_RC ${FD}/moneyinoutdlg.rc ${FD}/moneyinoutlistdlg.rc ${FD}/signdlgs.rc CACHE INTERNAL "")
  # The signing agreements (GBK) beside trade.dll.
  foreach(f SignWarn.txt SignWarnAbc.txt)
    configure_file(${FD}/data/${f} ${CMAKE_BINARY_DIR}/bin/${f} COPYONLY)
  endforeach()

  yav_test(FundDialogsGuiTest WIN_ONLY GUI
    SOURCES ${FD}/tests/funddialogs_gui_test.cpp ${CMAKE_SOURCE_DIR}/client/ui/tests/ui_gui_support.cpp
            ${YAV_TRADE_FUNDS_RC}
    LIBS yav_trade_funds_win yav_venue_trade yavmfc_testing)
  if(TARGET FundDialogsGuiTest)
    target_include_directories(FundDialogsGuiTest PRIVATE ${CMAKE_SOURCE_DIR}/client/ui/tests)
  endif()
endif()
