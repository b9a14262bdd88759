#pragma once

#include "DT/agents/AgentDialog.h"
#include "DT/agents/sql/CheckList.h"
#include "framework/gdi/ImageList.h"

// Lets the operator tick the file groups and files of a SQL Server database. The nodes' flags follow the ticks at once.
class DT_API CDTSqlFileSelDlg : public CAgentDialog {
public:
    CDTSqlFileSelDlg(CWnd* parent, tagSQLFILELIST* files);

    // Sets the selection text from the nodes' flags; always 0. It needs no window.
    int BuildSelection(tagSQLFILELIST* files);

    CString m_selectionText;  // empty after Cancel

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void AddColumns();
    void LoadPictures();
    void AddRow(tagSQLFILELIST& node);

    CImageList m_pictures;
    CBitmap m_headerPicture;
    CListCtrlEx m_list;
    tagSQLFILELIST* m_files;
};

// Refuses, with a message, a selection that the selection text cannot carry.
bool CheckSelectionIsListable(tagSQLFILELIST* files);
