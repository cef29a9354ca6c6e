#pragma once

namespace swish {

class DriveProtocol;

// {"cmd":"ads","rewarded":"reward"|"close"|"fail"|"unavailable","interstitial":"show"|
// "unavailable"}: sets how the scripted ads service answers the next requests. Both fields are
// optional; the reply carries the modes now in force and the shows asked for so far.
void registerAdsDriveCommands(DriveProtocol& drive);

} // namespace swish
