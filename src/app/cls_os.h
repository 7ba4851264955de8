// Names the running Windows version in plain words. All values are worked out once, when the
// object is made; each stays empty when the system cannot tell.
#pragma once

#include <string>

#include "platform/system_info.h"

namespace parlo {

class ClsOs {
  public:
    explicit ClsOs(SystemInfo& system);

    const std::string& OS_Name() const { return name_; }
    // Major "." minor, e.g. "5.1".
    const std::string& OS_Version() const { return version_; }
    const std::string& OS_Build() const { return build_; }
    // The service-pack text with its NUL characters removed.
    const std::string& OS_Additional() const { return additional_; }
    // "Service Pack 2.0", or empty.
    const std::string& OS_ServicePack() const { return service_pack_; }
    const std::string& OS_Suite() const { return suite_; }
    const std::string& OS_ProductType() const { return product_type_; }

  private:
    void Detect(SystemInfo& system);
    void ReadExtended(const OsVersionRecord& extended);

    std::string name_;
    std::string version_;
    std::string build_;
    std::string additional_;
    std::string service_pack_;
    std::string suite_;
    std::string product_type_;
};

}  // namespace parlo
