<?xml version="1.0" encoding="UTF-8"?>
<tileset name="local" tilewidth="32" tileheight="32" tilecount="16" columns="4">
 <image source="local.png" width="128" height="128"/>
</tileset>
