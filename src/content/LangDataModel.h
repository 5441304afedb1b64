#pragma once
// The records of the interface text file "db/lang": the root with its list of rows, and one row with the key
// and its text in each of the thirteen languages. The field names are the file's keys.
#include <string>
#include <vector>

#include "engine/io/Json.h"

struct LanguageDataModel {
  std::string key;
  std::string en;
  std::string de;
  std::string fr;
  std::string pl;
  std::string ru;
  std::string pt;
  std::string es;
  std::string ko;
  std::string ja;
  std::string zh;
  std::string it;
  std::string nn;
  std::string da;
};
ENGINE_JSON_RECORD(LanguageDataModel, key, en, de, fr, pl, ru, pt, es, ko, ja, zh, it, nn, da)

struct LangDataModel {
  std::vector<LanguageDataModel> items;
};
ENGINE_JSON_RECORD(LangDataModel, items)
