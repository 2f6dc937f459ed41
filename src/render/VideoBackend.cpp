/*
 * Fetches the video library's function table through LoadModuleTable, by module and symbol name.
 */
#include "VideoBackend.h"

#include "base/ModuleLoader.h"

const VideoBackend* LoadVideoBackend(QString* reason)
{
    return LoadModuleTable<VideoBackend>("nembrisca_video", "NembriscaVideoBackend",
                                         "video support could not be loaded", reason);
}
