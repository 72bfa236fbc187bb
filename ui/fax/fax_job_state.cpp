/*
 * Keeps one shared job record for the process, built on the first call.
 */
#include "ui/fax/fax_job_state.h"

FaxJobState& FaxJob() {
  static FaxJobState state;
  return state;
}
