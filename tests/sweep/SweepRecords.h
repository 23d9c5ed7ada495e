// The records that the server or the player's own data fills a window from, delivered before
// the window's opening (a server message through the dispatcher, the goods in the bag, an
// installation's table), and what takes them away again after the window's sweep.
#pragma once

#include "platform/Types.h"

namespace sweep::records {

// ---- Server messages that open the window themselves ----
void UrgentTutorialHelp();  // the import help of the tutorial, shown at once
void ReviveCountDown();     // the own character died: the revive count-down
void OnIsland();            // the volcano island's monitor
void IslandDefended();      // the island's defence with its wizard
void AltarOpens();          // the altar opens on the island
void NpcBuyMenu();          // an NPC's goods to buy
void NpcSaleForm();         // an NPC's sale form
void OtherPetOnSale();      // another player's pet offers its stall
void OwnPetOnSale();        // the own pet's stall
void PetService(WORD skill);
void PetStallWithGood();    // the pet's stall holding a good of the last stall: its price field open
template <WORD kSkill>
void PetServiceOf() {
  PetService(kSkill);
}
void CommonDialog(DWORD fields);  // with OK and cancel, and the given edit or choice field
template <DWORD kFields>
void CommonDialogWith() {
  CommonDialog(kFields);
}

// ---- Records that a command's window reads ----
void AltarClosed();  // the island's altar closed for a while
void TeamOfTwo();    // the own team's member list
void ArenaScore();   // the score of the arena fight the own character is in
void PetOut();       // the own pet, out
void PetExtraData(); // the server's answer to the pet window: its extra data
inline constexpr DWORD kBallId = 80;
void BallInBag();    // a top-attribute ball of the bag, by kBallId
void CardAndKey();   // a treasure card and its key in the bag, the card chosen
void HandsFreeSettings();  // the installation's hands-free pick lists, the default settings
void NpcListOnItsMap();  // the installation's NPC list, the character on a map it lists
void SystemMenu();   // the system menu that the settings pages hang on
void ConfirmBox();
void CheckedBox();
void EditBox();
void NewbieAlert();
// The registration notice's account and phone, which the command's word and long point at.
inline constexpr char kRegisteredAccount[] = "hero2008";
inline constexpr char kRegisteredPhone[] = "13912345678";

// The own house entered, with a piece of furniture of the element in the room; the piece's id
// opens its ring.
void OwnHouse();
inline constexpr DWORD kPieceId = 700;
void OwnHouseWith(int element);
template <int kElement>
void OwnHouseWithPiece() {
  OwnHouseWith(kElement);
}

// ---- Windows that a control of another window opens ----
void HelpOfNpcFinder();      // the NPC finder's help button
void NpcFinderMapChoices();  // the drop-down of the NPC finder's map chooser
void RenameSymbols();        // the symbol button of the pet rename form

// ---- What the records leave in the program's managers ----
void LeaveIsland();
void TeamDissolved();
void NoCard();
void NoHandsFreeSettings();
void LeaveHouse();
void NoNpcList();
void NoHelpOfNpcFinder();

}  // namespace sweep::records
