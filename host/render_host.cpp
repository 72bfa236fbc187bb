#include "host/render_host.h"

#include "common/addon_table.h"

bool RenderAddon::Load(const std::string& path, std::string* error) {
  callback_ = nullptr;
  // A printer driver's process always has gdi32; the add-on looks for the graphics engine
  // there.
  LoadLibraryA("gdi32.dll");
  // Backslashes only: the loader's path rules are the ones of Windows.
  std::string windowsPath = path;
  for (char& c : windowsPath)
    if (c == '/') c = '\\';
  if (!module_.Load(windowsPath, error)) return false;
  callback_ = reinterpret_cast<AddOnWriteCallbackFunction>(
      static_cast<uintptr_t>(module_.Slot(kSlotWriteCallback)));
  if (callback_ == nullptr) {
    *error = "'" + path + "' has no write callback in its add-on table";
    return false;
  }
  return true;
}

void RenderAddon::Raise(HostJob& job, JobStream& stream, int32_t stage, int32_t gate,
                        int32_t addonId) const {
  callback_(job.context(), stream.context(), job.settings(), nullptr, addonId, stage, gate,
            job.faxDS(), nullptr);
}

std::string RenderAddonPath(const std::string& dir, char variant) {
  std::string path = dir;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + "KV" + variant + "REN.DLL";
}
