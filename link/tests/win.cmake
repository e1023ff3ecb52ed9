# Link.dll under Wine against the venue: the venue is the native program of the native
# configuration (build/native), started beside each test by tests/venue/with_venue.sh;
# without it the tests are reported as skipped.
if(NOT YAV_WIN)
  return()
endif()
set(_t ${CMAKE_CURRENT_SOURCE_DIR}/tests)
set(YAV_NATIVE_VENUE "${CMAKE_BINARY_DIR}/../native/tests/venue/yav_venue" CACHE FILEPATH
    "The native venue program that the Windows tests talk to")

add_library(yav_quote_window STATIC testwindow/quotewindow.cpp testwindow/pngshot.cpp)
target_include_directories(yav_quote_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/testwindow)
target_link_libraries(yav_quote_window PUBLIC Link gdi32 user32)
add_executable(QuoteTestWindow WIN32 testwindow/main.cpp)
target_link_libraries(QuoteTestWindow PRIVATE yav_quote_window)

# yav_venue_test(name SOURCES ... LIBS ... VENUE venue options ... [GUI])
function(yav_venue_test name)
  cmake_parse_arguments(V "GUI" "" "SOURCES;LIBS;VENUE" ${ARGN})
  add_executable(${name} ${V_SOURCES})
  target_link_libraries(${name} PRIVATE ${V_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/venue/with_venue.sh ${YAV_NATIVE_VENUE} ${V_VENUE}
                   -- ${CMAKE_BINARY_DIR}/wine-run $<TARGET_FILE:${name}>
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(${name} PROPERTIES LABELS win TIMEOUT 300 SKIP_RETURN_CODE 77)
  if(V_GUI)
    yav_gui_test_properties(${name})
  endif()
  add_dependencies(yav_tests ${name})
endfunction()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots)

yav_venue_test(LinkDllTest SOURCES ${_t}/linkdll_win_test.cpp LIBS Link VENUE --quote-port 0 --quote-port 0)
yav_venue_test(QuoteWindowGuiTest SOURCES ${_t}/quotewindow_gui_test.cpp LIBS yav_quote_window GUI
               VENUE --push-ms 200 --push-hex 01020100080000000102030405060708)
