<?xml version="1.0" encoding="UTF-8"?>
<tileset name="from-search" tilewidth="32" tileheight="32" tilecount="16" columns="4">
 <image source="from-search.png" width="128" height="128"/>
</tileset>
