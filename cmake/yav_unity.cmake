# Unity builds: each target's C++ sources compile in batches of eight, one compiler run per batch.
# Every run pays for its headers and for instantiating the same GoogleTest and container templates
# again (under the sanitizers, most of a test source's time); batched, a test program of fifteen
# sources compiled in a quarter of the time.
#
# Sources that can't share a unit stay on their own: those giving file-local helpers or types the
# name another source of the same target uses, a source that sets a macro before its system
# headers (FD_SETSIZE), one that reaches two headers declaring one type apart, and generated
# sources in the build folder.
set(YAV_UNITY_ALONE
  client/app/context/publicbridge.cpp
  client/app/context/tests/programchartcontext_test.cpp
  client/app/programcharts.cpp
  client/app/spotcharthooks.cpp
  client/chart/histechobj.cpp
  client/chart/tests/fake_chart_context.cpp
  client/chart/window/metalchartregistry.cpp
  client/chart/window/spotchartcard.cpp
  client/chart/window/spotcharttimeshare.cpp
  client/chart/window/tests/metalschart_public.cpp
  client/core/colorscheme.cpp
  client/core/inputkey.cpp
  client/core/tests/inputkey_test.cpp
  client/panels/changepswdform.cpp
  client/panels/dlgtoptoolbar.cpp
  client/panels/panecontext.cpp
  client/panels/tests/metalspage_chart.cpp
  client/ui/statlstlogic.cpp
  client/ui/tests/graphbtnlogic_test.cpp
  client/ui/tests/statlstlogic_test.cpp
  client/ui/tests/tabstriplogic_test.cpp
  client/ui/tests/wdialoglogic_test.cpp
  client/ui/wdialoglogic.cpp
  drawtools/tests/cycle_tools_test.cpp
  drawtools/tests/fork_tools_test.cpp
  drawtools/tests/gann_tools_test.cpp
  drawtools/tests/regress_tools_test.cpp
  drawtools/tests/shape_tools_test.cpp
  drawtools/tools/regress_tools.cpp
  drawtools/tools/shape_tools.cpp
  drawtools/tools/time_ruler.cpp
  formula/funcs/tests/conditionstest.cpp
  formula/funcs/tests/windowstest.cpp
  iniparser/tests/ini_grammar_test.cpp
  platform/os/yav_sock_win32.cpp
  tests/e2e/spotdriver.cpp
  tests/venue/livequotes.cpp
  tests/venue/spotchartfeed.cpp
  tests/venue/venuemm.cpp
  toolkit/hmmtsocklink.cpp
  trade/controls/bulletinlistdlg.cpp
  trade/panels/marketmaker/orderlistdlg.cpp
  trade/panels/marketmaker/tests/mmhub_test.cpp
  trade/panels/marketmaker/tests/mmlists_test.cpp
  trade/panels/marketmaker/tests/symbolrows_test.cpp
  trade/panels/mmorder/dlgcloseordermuchinfo.cpp
  trade/panels/mmorder/marketmakerwtqrdlg.cpp
  trade/panels/mmorder/mmticketterms.cpp
  trade/panels/mmorder/tests/wtqraids_test.cpp
  trade/panels/mmorder/tests/wtqrrequest_test.cpp
  trade/panels/mmorder/wtqrrequest.cpp
  trade/session/loginflow.cpp
  trade/session/mmorders.cpp
  trade/warehouse/documentdetail.cpp
  trade/warehouse/documentrows.cpp
  trade/warehouse/mmdeliveryrows.cpp)

function(yav_unity_build dir)
  yav_build_targets(${dir} targets)
  foreach(t IN LISTS targets)
    get_target_property(sources ${t} SOURCES)
    get_target_property(source_dir ${t} SOURCE_DIR)
    set(cxx 0)
    foreach(src IN LISTS sources)
      if(NOT src MATCHES "\\.cpp$")
        continue()
      endif()
      math(EXPR cxx "${cxx} + 1")
      get_filename_component(path ${src} ABSOLUTE BASE_DIR ${source_dir})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
      string(FIND "${path}" "${CMAKE_BINARY_DIR}/" in_build)
      if(in_build EQUAL 0 OR rel IN_LIST YAV_UNITY_ALONE)
        set_source_files_properties(${path} TARGET_DIRECTORY ${t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
    if(cxx GREATER 1)
      set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
  endforeach()
endfunction()
