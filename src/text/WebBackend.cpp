/*
 * Gets the HTTP function table by naming the module and its exported function to the loader.
 */
#include "WebBackend.h"

#include "base/ModuleLoader.h"

const WebBackend* LoadWebBackend(QString* reason)
{
    return LoadModuleTable<WebBackend>("nembrisca_web", "NembriscaWebBackend", "web pages cannot be fetched",
                                       reason);
}
