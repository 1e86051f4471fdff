/*
 * Answers dialog calls from preset values and appends what was asked to lists.
 */
#include "platform/headless/RecordedDialogs.h"

namespace platform::headless {

void RecordedDialogs::ShowMessage(const char* title, const char* text)
{
    // Null becomes an empty text, as a std::string cannot be built from a null pointer.
    messages.push_back({title ? title : "", text ? text : ""});
}

bool RecordedDialogs::OpenDocument(const char* pathOrUrl)
{
    documents.emplace_back(pathOrUrl ? pathOrUrl : "");
    return openSucceeds;
}

int RecordedDialogs::RunModalDialog(const DialogTemplate& dialog, const DialogProcedure& procedure)
{
    dialogs.push_back(RunScriptedDialog(dialog, procedure, dialogClicks));
    dialogClicks.clear();
    return dialogs.back().result;
}

// Empties the records only; waiting clicks, OpenDocument's answer and the user data folder stay
// set.
void RecordedDialogs::Clear()
{
    messages.clear();
    documents.clear();
    dialogs.clear();
}

}  // namespace platform::headless
