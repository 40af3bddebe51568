list(APPEND HQ_GAME_SOURCES
  content/templates/GameArt.cpp
  content/templates/TemplateKit.cpp
  content/templates/Templates.cpp
  content/templates/PlayerTemplate.cpp
  content/templates/WorldTemplates.cpp
  content/templates/EnemyTemplates.cpp
  content/templates/BulletTemplate.cpp
)
