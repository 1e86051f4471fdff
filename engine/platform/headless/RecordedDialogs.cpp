#include "platform/headless/RecordedDialogs.h"

namespace platform::headless {

void RecordedDialogs::ShowMessage(const char* title, const char* text)
{
    messages.push_back({title ? title : "", text ? text : ""});
}

bool RecordedDialogs::OpenDocument(const char* pathOrUrl)
{
    documents.emplace_back(pathOrUrl ? pathOrUrl : "");
    return openSucceeds;
}

void RecordedDialogs::Clear()
{
    messages.clear();
    documents.clear();
}

}  // namespace platform::headless
