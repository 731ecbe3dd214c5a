/*
 * Turns a package name into a store link and hands links to the platform's current URL opener.
 */
#include "framework/core/system/ApplicationHelper.h"

#include "engine/platform/UrlOpener.h"

namespace TLib {

void ApplicationHelper::openMarket(const std::string& packageName) { openUrl("market://details?id=" + packageName); }

void ApplicationHelper::openUrl(const std::string& url) { engine::platform::UrlOpener::current().open(url); }

}  // namespace TLib
