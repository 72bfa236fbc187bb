# The held-job dialogs of the host driver's pages: their rules (portable), dialog procedures
# and job set-up (Win32), the kvhost command held-job (held_jobs_command.cpp, found by the
# host's command glob), and the tests that run them on the UI add-on's templates.
kv_core_library(held_job_rules SOURCES held_job_rules.cpp LIBS common_core)
kv_test(held_job_rules_test SOURCES held_job_rules_test.cpp LIBS held_job_rules)
if(KV_TREE STREQUAL "win32-test")
  add_library(held_jobs STATIC held_jobs.cpp held_job_setup.cpp)
  target_link_libraries(held_jobs PUBLIC held_job_rules host_core)
  kv_warnings(held_jobs)
  target_link_libraries(kvhost PRIVATE held_jobs)

  kv_wine_test(held_jobs_test GUI SOURCES held_jobs_test.cpp held_job_templates_test.cpp
    held_job_print_test.cpp testdata/held_jobs_test.rc LIBS held_jobs host_lib uidriver
    resource_reader)
  add_dependencies(held_jobs_test kvhost)
endif()
