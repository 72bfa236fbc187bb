// One whole job through the render add-on: the host's records built from `options`, the
// add-on of the chosen variant loaded, the clock fixed when asked, the stages raised in
// order. This is what `kvhost print` runs, and what tests call to get a job stream.
#pragma once

#include <string>

#include "host/host_job.h"
#include "host/job_options.h"
#include "host/job_stream.h"

// Fills a job's records: the render add-on's entry (or, with noAddonEntry, only an entry of
// another add-on), the host values, the FaxDS block and the FaxSS schedule and recipients.
// False when the add-on's table cannot be embedded.
bool BuildHostJob(const JobOptions& options, const void* renderTable, HostJob* job);

// Runs the job; the stream's bytes in `stream`. False with a message when the add-on does
// not load.
bool RunPrintJob(const JobOptions& options, std::string* stream, std::string* error);

// Where the render add-on is looked for when options.addonDir is empty: the deliverables
// folder this host was built against.
std::string DefaultAddonDir();
