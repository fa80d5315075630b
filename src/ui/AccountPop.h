// Shells of the online-account pop-ups that the title and the main menu
// open: the account offer, the signed-in account and the data comparison.
// Their forms arrive with the online services; here they open and close.
#pragma once
#include <string>

#include "ui/PopUp.h"

class AccountPop : public PopUp {
    ENG_COMPONENT(AccountPop)
public:
    void EnterPopUp() override;
    void ClosePopUp();
};

// Shows the account the cloud sign-in holds.
class AccountCheckPop : public PopUp {
    ENG_COMPONENT(AccountCheckPop)
public:
    eng::Ref<eng::Object> uiAccount;
    std::string shownAccount;
    void Fields(eng::FieldVisitor& v) override { v("uiAccount", uiAccount); }
    void EnterPopUp() override;
    void ClosePopUp();
};

// Outside the stack: each of its three buttons ends the title's wait.
class DataComparePop : public eng::Component {
    ENG_COMPONENT(DataComparePop)
public:
    void ClosePopUp();
    void CloudToLocal();
    void LocalToCloud();
};
