# Fund transfers, bank signing, the funds hub, the password page and bulletins: the fuzzing of
# the bulletin sanitiser and, under Wine, the signing agreements beside trade.dll and the
# dialogs against the venue's trade server.
yav_fuzz(BulletinSanitizerFuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/htmlsanitizer_fuzz.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/htmlsanitizer.cpp CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/tests/bulletin_corpus SECONDS 20)
if(YAV_CONFIG STREQUAL "fuzz")
  target_include_directories(BulletinSanitizerFuzz PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endif()

if(YAV_WIN AND TARGET yav_trade_warehouse)
  target_link_libraries(yav_trade_warehouse PUBLIC shell32)
  # The signing agreements (GBK texts of our own).
  foreach(f SignWarn.txt SignWarnAbc.txt)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/data/${f} ${CMAKE_BINARY_DIR}/bin/${f} COPYONLY)
  endforeach()

  yav_test(FundDialogsGuiTest WIN_ONLY GUI
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/funddialogs_gui_test.cpp
            ${CMAKE_SOURCE_DIR}/client/ui/tests/ui_gui_support.cpp ${YAV_WAREHOUSE_RC}
    LIBS yav_trade_warehouse yav_venue_trade yavmfc_testing)
  if(TARGET FundDialogsGuiTest)
    target_include_directories(FundDialogsGuiTest PRIVATE ${CMAKE_SOURCE_DIR}/client/ui/tests)
  endif()
endif()

if(YAV_WIN AND TARGET yav_trade_warehouse)
  yav_test(FundsHubGuiTest WIN_ONLY GUI
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/fundshub_gui_test.cpp
            ${CMAKE_SOURCE_DIR}/client/ui/tests/ui_gui_support.cpp ${YAV_WAREHOUSE_RC} ${YAV_TRADE_PANELS_RC}
            ${YAV_TRADE_CONTROLS_RC} ${CMAKE_CURRENT_SOURCE_DIR}/dlgmodifypw.rc
    LIBS yav_trade_warehouse yav_venue_trade yavmfc_testing)
  if(TARGET FundsHubGuiTest)
    target_include_directories(FundsHubGuiTest PRIVATE ${CMAKE_SOURCE_DIR}/client/ui/tests)
  endif()
endif()
