/*
 * Returns a reference into the flag's own map, or to one shared empty string, and assumes English
 * without a text table.
 */
#include "content/FlagDataModel.h"

#include "content/Lang.h"

const std::string& FlagDataModel::GetName() const {
  static const std::string none;
  const Language current = Lang::Instance() ? Lang::Instance()->CurLang() : Language::English;
  if (auto it = Names.find(current); it != Names.end()) return it->second;
  if (auto it = Names.find(Language::English); it != Names.end()) return it->second;
  return none;
}
