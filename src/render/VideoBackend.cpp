/*
 * Asks the module loader for the video library's function table, by library and function name.
 */
#include "VideoBackend.h"

#include "base/ModuleLoader.h"

Result<const VideoBackend*> LoadVideoBackend()
{
    return LoadModuleTable<VideoBackend>("nembrisca_video", "NembriscaVideoBackend",
                                         "video support could not be loaded");
}
