/*
 * Turns a fixed list of dialog texts into one XML table and writes it below a given root folder.
 * VolcanoTable renders the table in memory, and WriteVolcanoTable hands that text to the table
 * writer, so the content can be had without writing a file.
 */
#include "VolcanoKit.h"

#include "GameTables.h"
#include "KitXml.h"

namespace datakit {

namespace {

// The name becomes an XML element's name, so it must be a valid one: no spaces and no leading
// digit.
struct KitScript {
  const char* name;
  const char* text;
};

// The kit's own scripts; "[TargetName]" and "[AltarTIME]" are filled in by the dialogs.
constexpr KitScript kScripts[] = {
    {"SoleBall", "聚魂宝石会吸收附近被消灭的怪物灵魂，储存的经验可以在祭坛开放时取出。"},
    {"AltarBasic", "远古祭坛守护着整座火山岛，保护好它，巫师就无法得逞。"},
    {"AltarClose", "祭坛还要[AltarTIME]分钟才会开放，请耐心等待。"},
    {"AltarOpen", "祭坛已经开放，还有[AltarTIME]分钟关闭，快去取出经验吧！"},
    {"Coin", "复活币可以让你在火山岛上原地复活。"},
    {"FullDrug", "满血药水可以立即恢复全部生命。"},
    {"PubSoulBallExp", "队伍共同储存在祭坛宝石中的经验，祭坛开放时平分给每位队员。"},
    {"Protection", "你要保护[TargetName]吗？被保护的队员受到的伤害由你分担。"},
    {"ProtectionDetail", "保护说明：保护期间你将替[TargetName]承受一半伤害，保护可以随时解除。"},
    {"Unprotect", "[TargetName]正在保护你。"},
    {"ConfirmUnprotect", "解除[TargetName]对你的保护需要一枚复活币，你确定吗？"},
    {"SaleReviveCoin", "复活币不足了，购买一些吧！"},
    {"SaleFullDrug", "满血药水可以在危急时救你一命，购买一些吧！"},
    {"Sale2855", "这件商品正在特价出售。"},
    {"Sale3690", "这件商品可以帮你更快地完成任务。"},
    {"Sale3486", "这件商品是火山岛的必备道具。"},
};

}  // namespace

std::string VolcanoTable() {
  KitXml root("Volcano");
  // The bracketed marks go into the table as they stand.
  for (const KitScript& script : kScripts) root.Add(script.name).Text(script.text);
  return root.Render();
}

bool WriteVolcanoTable(const std::filesystem::path& root) {
  return WriteXmlTable(root, "data/help/volcano", VolcanoTable(), TableForm::Both);
}

}  // namespace datakit
