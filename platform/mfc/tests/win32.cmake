# GUI tests of the framework's window half: Windows only, on the virtual display.
yav_test(MfcWin32GuiTest WIN_ONLY GUI
  SOURCES tests/win32/dialog_test.cpp tests/win32/msgmap_test.cpp tests/win32/frame_test.cpp tests/win32/library_app_test.cpp
          tests/win32/widgets_test.cpp tests/win32/app_loop_test.cpp
          tests/win32/test_dialogs.rc
  LIBS yavmfc yavmfc_testing)
if(TARGET MfcWin32GuiTest)
  target_include_directories(MfcWin32GuiTest PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/win32)
  # A GUI program: no console window.
  target_link_options(MfcWin32GuiTest PRIVATE -mwindows)
endif()

# A library with its own application object, loaded by the GUI test at run time.
if(YAV_WIN)
  add_library(MfcTestLibApp SHARED EXCLUDE_FROM_ALL tests/win32/libapp/lib_app.cpp tests/win32/libapp/lib_app.rc)
  set_target_properties(MfcTestLibApp PROPERTIES PREFIX "")
  target_link_libraries(MfcTestLibApp PRIVATE yavmfc_dll yavmfc)
  add_dependencies(MfcWin32GuiTest MfcTestLibApp)
endif()
