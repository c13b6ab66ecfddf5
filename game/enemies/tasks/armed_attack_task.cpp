/*
 * Registers the armed strike task so graphs can name it.
 */
#include "game/enemies/tasks/armed_attack_task.h"

#include "engine/bt/task_registry.h"

SF_BT_TASK(game::tasks::NPC_MegaZavozBlast, "EnemyTasks.NPC_MegaZavozBlast");
