#pragma once
// The configured themes: one object per theme id that says which other
// themes' notifications a control of this theme listens to. The themes
// themselves come with the content themes; until then the collection
// stands in the configuration root with no children and GetTheme finds
// nothing, which a control takes as "accepts every notification".

#include "model/CMorvexObj.h"

#include <map>

class CMOMVX_ControlTheme : public CMorvexObj {
    DECLARE_DYNAMIC(CMOMVX_ControlTheme)
public:
    // TRUE when a control of this theme takes notifications of controls
    // of the sender's theme; the base takes none.
    virtual BOOL AcceptsSender(int nSenderThemeId) const;

    int GetThemeId() const { return m_nTheme; }
    int GetModulesType() const { return m_nModulesType; }

protected:
    CMOMVX_ControlTheme(int nTypeId, int nThemeId, int nModulesType);

    int m_nTheme;
    int m_nModulesType;   // 0 none, 1 analysis modules, 2 statistics modules
};

class CMOMVX_ControlThemes : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_ControlThemes)

public:
    enum : int { TypeId = 1160 };

    CMOMVX_ControlThemes();
    ~CMOMVX_ControlThemes() override;

    // Loads nothing: clears the modified marks of the collection.
    void Load(int nFlags) override;

    // The configured theme of the id in the program-wide collection, null
    // when there is none.
    static CMOMVX_ControlTheme* GetTheme(int nThemeId);

private:
    std::map<int, CMOMVX_ControlTheme*> m_themes;   // children, not owned here
};

// Set by every construction, cleared when that instance goes.
extern CMOMVX_ControlThemes* g_pMOMVX_ControlThemes;
