/*
 * Collects one owned instance of each admin command into a vector, eleven in all, each
 * default-constructed.
 */
#include "Command.h"

#include "ConnectionCommands.h"
#include "DemoDbCommand.h"
#include "EncodeCommands.h"
#include "PinyinCommand.h"
#include "SearchCommands.h"
#include "ServerAdviceCommand.h"
#include "StationCommand.h"

// Each call builds new instances that the caller owns; the vector keeps the order of the push_back
// calls below.
std::vector<std::unique_ptr<Command>> allCommands()
{
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<ConnectionCommand>());
    commands.push_back(std::make_unique<CheckCommand>());
    commands.push_back(std::make_unique<StationCommand>());
    commands.push_back(std::make_unique<EncodeCommand>());
    commands.push_back(std::make_unique<DecodeCommand>());
    commands.push_back(std::make_unique<PinyinCommand>());
    commands.push_back(std::make_unique<DemoDbCommand>());
    commands.push_back(std::make_unique<SearchCommand>());
    commands.push_back(std::make_unique<RecordCommand>());
    commands.push_back(std::make_unique<IsbnCommand>());
    commands.push_back(std::make_unique<ServerAdviceCommand>());
    return commands;
}
