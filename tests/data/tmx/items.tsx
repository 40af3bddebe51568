<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="items" tilewidth="32" tileheight="32" tilecount="8" columns="4">
 <image source="art/items.png" width="128" height="64"/>
 <tile id="1" type="block">
  <properties>
   <property name="bounce" type="int" value="3"/>
  </properties>
 </tile>
</tileset>
