#pragma once
// The ten built-in language tables. Each file tables/XXX.cpp holds one table.
#include "localization/LANG.h"

namespace pv {

// Simplified Chinese texts: the default table and the fallback.
class ENG : public LANG {
 public:
  void Load() override;
};
class GER : public LANG {
 public:
  void Load() override;
};
class CRO : public LANG {
 public:
  void Load() override;
};
class NL : public LANG {
 public:
  void Load() override;
};
class ESP : public LANG {
 public:
  void Load() override;
};
class FRA : public LANG {
 public:
  void Load() override;
};
class ITA : public LANG {
 public:
  void Load() override;
};
class SWE : public LANG {
 public:
  void Load() override;
};
class TUR : public LANG {
 public:
  void Load() override;
};
class RUS : public LANG {
 public:
  void Load() override;
};

}  // namespace pv
