// The render add-on as the host drives it: loaded by path, its write callback called at the
// job's stages.
#pragma once

#include <cstdint>
#include <string>

#include "common/fax_records.h"
#include "host/addon_module.h"
#include "host/host_job.h"
#include "host/job_stream.h"

using AddOnWriteCallbackFunction = void(__stdcall*)(void* hostContext, void* streamContext,
                                                    void* settings, void* unused4, int32_t addonId,
                                                    int32_t stage, int32_t gate, FaxDS* faxDS,
                                                    void* unused9);

class RenderAddon {
 public:
  // Loads the library; false with a message when it is no render add-on (no table, or no
  // write callback in slot 16).
  bool Load(const std::string& path, std::string* error);
  const AddonModule& module() const { return module_; }
  const void* table() const { return module_.table(); }

  // One call of the write callback: the job's context and settings records, the stream,
  // the add-on id, the stage and the seventh argument; the eighth is the job's FaxDS.
  void Raise(HostJob& job, JobStream& stream, int32_t stage, int32_t gate = 0,
             int32_t addonId = 1388) const;

 private:
  AddonModule module_;
  AddOnWriteCallbackFunction callback_ = nullptr;
};

// The render add-on's file of a model variant: DIR\KV<variant>REN.DLL.
std::string RenderAddonPath(const std::string& dir, char variant);
