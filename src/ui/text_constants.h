#pragma once
// The program's localized texts: menu captions of the application object and
// the texts of its windows, dialogs and messages. Each read looks the key
// "Group.name" up again and gives the English default when no catalogue
// translates it. The menu captions live in AppText because the application
// class itself is called App.
#include <QString>

// Menu captions (key "App.<name>").
namespace AppText {
QString kAbout();
QString kCopy();
QString kCut();
QString kFile();
QString kEdit();
QString kEditClear();
QString kHelpManual();
QString kHelp();
QString kOpen();
QString kPaste();
QString kSelectAll();
QString kSave();
QString kUndo();
QString kSaveAs();
QString kConvert();
QString kPreferences();
QString kImport();
}  // namespace AppText

// Window, dialog and message texts (key "SprachModul.<name>").
namespace WindowTexts {
QString sourceRateCaption();
QString targetRateCaption();
QString convertButtonCaption();
QString importButtonCaption();
QString convertOptionsCaption();
QString tapeOffsetOptionsCaption();
QString addOffsetCaption();
QString subtractOffsetCaption();
QString tabSeparatorCaption();
QString spaceSeparatorCaption();
QString noSeparatorCaption();
QString importDialogTitle();
QString importDialogPrompt();
QString importDialogShowAlways();
QString importDialogCancel();
QString importDialogImport();
QString preferencesCancel();
QString preferencesOk();
QString preferencesShowAlways();
QString preferencesTitle();
QString preferencesPrompt();
QString progressTitle();
QString progressHeading();
QString progressReadLine();
QString progressLoading();
QString openDialogTitle();
QString openDialogPrompt();
QString openDialogError();
QString saveDialogTitle();
QString saveDialogPrompt();
QString saveDialogError();
QString saveAsButtonCaption();
QString savePromptCancel();
QString savePromptDontSave();
QString savePromptSave();
QString savePromptMessageStart();
QString savePromptMessageEnd();
QString savePromptExplanation();
QString resultSourceRate();
QString resultTargetRate();
QString resultUnchangedLines();
QString resultOutOfRangeLines();
QString nothingToConvert();
QString nothingReadableToConvert();
QString aboutTitle();
}  // namespace WindowTexts
