# The held-job dialogs of the host driver's pages: their rules (portable) and dialog
# procedures (Win32), with the tests that run them on the UI add-on's templates.
kv_core_library(held_job_rules SOURCES held_job_rules.cpp LIBS common_core)
kv_test(held_job_rules_test SOURCES held_job_rules_test.cpp LIBS held_job_rules)
if(KV_TREE STREQUAL "win32-test")
  add_library(held_jobs STATIC held_jobs.cpp)
  target_link_libraries(held_jobs PUBLIC held_job_rules)
  kv_warnings(held_jobs)
  kv_wine_test(held_jobs_test GUI SOURCES held_jobs_test.cpp held_job_templates_test.cpp
    testdata/held_jobs_test.rc LIBS held_jobs uidriver resource_reader)
endif()
