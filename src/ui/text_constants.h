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
QString kDatei();
QString kEdit();
QString kEditClear();
QString kHelpManual();
QString kHilfe();
QString kOeffnen();
QString kPaste();
QString kSelectAll();
QString kSpeichern();
QString KUndo();
QString kSpeichernAls();
QString kKovertieren();
QString kEinstellungen();
QString kImport();
}  // namespace AppText

// Window, dialog and message texts (key "SprachModul.<name>").
namespace SprachModul {
QString W1_ST_OriginalFramerate();
QString W1_ST_NeueFramerate();
QString W1_btn_Konvertiere();
QString W1_btn_ImportSTL();
QString W1_ST_KovertierenOptionen();
QString W1_ST_TapeOffsetOptionen();
QString W1_cbx_TapeOffsetAdd();
QString W1_cbx_TapeOffsetSub();
QString W1_optn_Tabulator();
QString W1_optn_Leerzeichen();
QString W1_optn_Nichts();
QString W2_Title();
QString W2_ST_Text1();
QString W2_cbx_ImmerZeigen();
QString W2_btn_Cancel();
QString W2_btn_Import();
QString WIS_btn_Cancel();
QString WIS_btn_OK();
QString WIS_cbx_ImmerZeigen();
QString WIS_Title();
QString WIS_ST_Text1();
QString WPgBar_Title();
QString WPgBar_Text();
QString WPgBar_LeseZeile();
QString WPgBar_LeseZeile0();
QString kOpnDlg_Title();
QString kOpnDlg_PromtText();
QString kOpnDlg_Error();
QString kSaDlg_Title();
QString kSaDlg_PromtText();
QString kSaDlg_Error();
QString W3_btn_SaveAs();
QString msg_CC_CaptionCancel();
QString msg_CC_CaptionDontSave();
QString msg_CC_CaptionSave();
QString msg_CC_Massage1();
QString msg_CC_Massage2();
QString msg_CC_Explanation();
QString W3_ST_alteFrameRate();
QString W3_ST_neueFrameRate();
QString W3_ST_unveraenderteZeilen();
QString W3_ST_ausserhalbZeilen();
QString WAbout_Title();
}  // namespace SprachModul
