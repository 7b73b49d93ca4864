// The schema against the statements the program runs: every statement shape
// of the screens and routines must run on a fresh data folder, which proves
// that each table and column they name exists.  Values the program
// concatenates are ? here.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/db.h"
#include "data/engine.h"
#include "data/schema.h"
#include "support/temp_home.h"

namespace momiji::data {
namespace {

using test::TempHome;

// Statements of the main database, grouped by the screen or routine that runs them.
const char* const kMainStatements[] = {
    // data access, tax, stock, operation log
    "select id from sysfile where id=-1",
    "select rate from taxrate where date <= ? order by date desc",
    "SELECT rcode_now FROM yupackfile WHERE ID = 1",
    "select day,suu from gdai where gcode = ? and day <= ? and kubun = 9 order by day desc,denno desc",
    "select kubun,suu from gdai where gcode = ? and day between ? and ? and kubun <> 9 order by gcode,day,kubun",
    "select tanamei.denno from tanamei,tanaden where tanamei.denno = tanaden.denno and tanaden.day = ? "
    "and tanamei.gcode = ? and tanaden.denno <> ?",
    "insert into operatlog values(?,?,?,?,?,?)",

    // order slip record
    "SELECT * FROM jyuden WHERE denno = ?",
    "SELECT * FROM jyuden WHERE denno > ?",
    "select * from jyucard where denno=?",
    "select code from goods where code = ? and zkubun = 0 ",
    "select * from member where code=?",
    "select * from jyuden where denno=?",
    "SELECT max(denno) FROM jyuden",
    "select * from jyuden where denno = ?",
    "delete * from jyumei where denno = ?",
    "delete * from cdai where denno = ? and kubun = 0",
    "delete * from gdai where denno = ? and kubun = 1",
    "select * from jyumei where denno = ? and line = ?",
    "select * from cdai where mcode = ? and day = ? and kubun = 0 and denno = ? and line = ?",
    "select * from gdai where gcode = ? and day = ? and kubun = 1 and denno = ? and line = ?",
    "delete * from inmoney where denno = ?",
    "delete * from cdai where denno = ? and kubun = 3",
    "delete * from cdai where denno = ? and kubun = 2 ",
    "select * from cdai where denno = ? and kubun = 0 order by denno,line ",
    "select * from gdai where denno = ? and kubun = 1 order by denno,line ",
    "select hkname from hktime where code=? and hkcode=?",
    "select * from jyumei where denno = ? order by denno,line",
    "select name,unit,gkubun,tkubun,zkubun,kakuho,stop,weight from goods where code = ?",
    "select denno from inmoney where denno = ?",
    "select pcode,hikiday,kouday,matomeday from jyuden where denno=?",
    "delete * from jyuden where denno = ?",
    "delete * from cdai where denno = ? and (kubun = 0 or kubun = 2) ",
    "delete * from gdai where denno = ? and (kubun = 1 or kubun = 2) ",
    "delete * from cdai where denno = ? and  kubun = 3 ",
    "delete * from mailsend where denno = ?",
    "select kubun from mailsend where denno = ?",
    "select okurino from jyuden where denno = ? and okurino<>''",
    "select flag from bunrui  where kubun=1 and code=? and flag=1",
    "select mcode,hikiday,kouday,matomeday from jyuden where denno = ?",
    "select code from baitai where code = ?",

    // customer on the order
    "SELECT max(code) FROM member",
    "SELECT code,kana,name,zip,adr1,adr2,adr3,adr4,tel,keitai,mail,kmail,dmflg FROM Member WHERE stel = ? or sktel = ?",
    "SELECT code,kana,name,zip,adr1,adr2,adr3,adr4,tel,keitai,mail,kmail,dmflg FROM Member WHERE stel = ? or sktel = ? "
    "or code = ?",
    "SELECT code,kana,name,zip,adr1,adr2,adr3,adr4,tel,keitai,mail,kmail,dmflg FROM Member WHERE skana LIKE ?",
    "SELECT code,kana,name,zip,adr1,adr2,adr3,adr4,tel,keitai,mail,kmail,dmflg FROM Member WHERE mail LIKE ? "
    "or kmail LIKE ?",
    "SELECT code,kana,name,zip,adr1,adr2,adr3,adr4,tel,keitai,mail,kmail,dmflg FROM Member WHERE sname LIKE ?",
    "select * from member where code = ?",
    "select * from baitai where code = ?",
    "select sum(money) from inmoney where denno = ?",
    "select sum(jyuden.total) from cdai,jyuden where cdai.mcode = ? and cdai.denno = jyuden.denno and "
    "cdai.kubun = 0 and cdai.line = 1",
    "select sum(inmoney.money) from cdai,inmoney where cdai.mcode = ? and cdai.denno = inmoney.denno and "
    "cdai.day = inmoney.nday and cdai.kubun = 3 and cdai.line = 1",
    "select sum(jyuden.total) from cdai,jyuden where cdai.mcode = ? and cdai.denno = jyuden.denno and "
    "cdai.kubun = 2 and cdai.line = 1",
    "select * from member where (mail=? or kmail=?) and sname=?",
    "select * from member where (stel=? or sktel=?) and sname=?",
    "select name,kana from member where code = ?",

    // order lines, delivery settings, order screen
    "SELECT * FROM Goods WHERE Code = ?",
    "select stanka from Goods where Code = ?",
    "select tanka1,tanka2,tanka3 from goods where code = ?",
    "select * from bunrui where kubun=3 and jun>0 order by jun,code",
    "select flag2 from bunrui where kubun = 3 and code=?",
    "select * from hktime where code=? and hkcode=?",
    "select * from hktime where code=? and hkcode>?",
    "select * from hktime where code=? and hkcode<? order by hkcode desc",
    "select flag from bunrui where kubun=1 and code=? and flag=0",
    "select * from sysfile",
    "select dencdai,mno,gno,inmoney,zaiko,stankakbn,hsite,ysite,maesite,sex,calc,rnou,conveni,opt,hasuu,"
    "mdsdcode,mdkycode from sysfile",
    "select * from member where code > ? order by code",
    "SELECT code,name,gkubun FROM goods WHERE Code > ? and stop = 0 order by code",
    "SELECT * FROM Bikou WHERE Kubun = ? AND Code = ?",
    "select * from bunrui where kubun=0 and jun>0 order by jun,code",
    "select * from bunrui where kubun=1 and code<>5 and jun>0 order by jun,code",
    "select count(*) from jyuden",
    "SELECT * FROM member WHERE Code = ?",
    "select count(*) from jyuden where mcode=?",
    "select code,name from member where code = ?",

    // mail accounts
    "select max(idno)+1 as cnt from jpopserver",
    "select count(*) as cnt from jpopserver",
    "select * from jpopserver order by idno",
    "select * from jpopserver where idno=?",
    "delete * from jpopserver where idno=?",
    "select idno,jpopsrv,uid,upw,cnt,delflg from jpopserver",

    // order import
    "select * from bunrui where kubun=3 and code<>99 and jun>0 order by jun,code",
    "select * from bunrui where kubun=3 and code<>99 and jun>0 and code in(7,8,9,10,11,12,13,14) order by jun,code",
    "select * from bunrui where kubun=3 and code<>99 and jun>0 and code in(7,8,9,10,11,12,13,14,15,18) "
    "order by jun,code",
    "select name,gkubun,tkubun from goods where code=? and gkubun=1",
    "select sex,hasuu,hsite,ysite,maesite,conveni from sysfile where id=1",
    "select name from bunrui where kubun=0 and code=?",
    "select * from baitai where code=?",
    "select * from bunrui where kubun=3 and code=?",
    "select * from bunrui where kubun=3 and code=? and code not in(2,3,4,5,8)",
    "select hkcode,hkname from hktime where code=2 and hkcode=?",
    "select code,name,tkubun,weight,ntanka1,tanka1 from goods where code=?",
    "select denno from jyuden where otherkbn=? and otherno=?",
    "select code,name,zip,adr1,adr2,adr3,adr4,tel,keitai,mail,kmail from member where mail=? and sname=?",
    "select code,name,zip,adr1,adr2,adr3,adr4,tel,keitai,mail,kmail from member where (mail=? or kmail=?) and sname=?",
    "select code,name,zip,adr1,adr2,adr3,adr4,tel,keitai,mail,kmail from member where (stel=? or sktel=?) and sname=?",
    "select code,name,zip,adr1,adr2,adr3,adr4,tel,keitai,mail,kmail from member where zip=? and sname=?",
    "select max(code) from member",
    "select max(denno) from jyuden",
    "select code,weight,stanka,gkubun from goods where code=?",
    "select code,weight,stanka,gkubun,tkubun from goods where code=?",
    "select * from cdai where day = ? and mcode = ? and kubun = ? and denno = ? and line = ?",
    "select * from gdai where day = ? and gcode = ? and kubun = ? and denno = ? and line = ?",
    "select denno,denku,jday,sday,nday,hday,baitai,jcode,pcode,mcode,omcode,okurino,hcode,stax,utax,total,memo,"
    "nflag,oflag,uflag,card,cno,cname,ckigen,syounin,scnt,memo2,memo3,sdate,hsdate,ttotal,uttotal,httotal,gtotalzn,"
    "souryouzn,tesuuzn,nebikizn,taxtotal,obikou2,nbikou2,dbikou2,haiday,htime,chilled,sokutatu,rcode,chcode,saizu,"
    "hakosaizu,kakitome,kakitomemoney,daikbn,hikiday,kouday,matomeday,otherkbn,otherno,flnama,flkoware,flbin,"
    "flsakasama,flmoti,fldou,cflag,cday,nout,sout,n2flag,npcsv,npyosin,nphaisou,gift,cuketuke,sdatehen from jyuden",
    "select line,gcode,suu,tanka,total,taxkbn,stanka,weight,memo,tintanka,touttanka,taxtanka,tinmoney,toutmoney,"
    "taxmoney,zgname from jyumei",
    "select code,name,kana,zip,adr1,adr2,adr3,adr4,area,cbar,tel,fax,keitai,stel,sktel,sname,skana,mail,kmail,sex,"
    "tlevel,dmflg,birthday,memo,inmoney,mlflg,mlkflg,sdate,lastjcode,lastpcode,lastbaitai,lasthcode from member",

    // label batch and tracking numbers
    "select okurino  from jyuden where denno=?",
    "select d.denno as denno,m.zip as zip,m.adr1 as adr1,m.adr2 as adr2,m.adr3 as adr3,m.adr4 as adr4,m.name as name,"
    "m.tel as tel,m.keitai as ktel,d.okurino as okurino,otherkbn,otherno  from jyuden as d,member as m"
    " where d.omcode=m.code   and denno between ? and ?   and denku = 0   and oflag = ?"
    "   and sday between ? and ?   and hcode = ? order by sday,denno",
    "select * from offset where kubun = 0 and code = ?",
    "update jyuden set oflag = 1 where denno = ?",
    "select sokuno,eokuno,lastno from sysfile where id=1",
    "select dsokuno as sokuno,deokuno as eokuno,dlastno as lastno from sysfile where id=1",
    "select mdsokuno as sokuno,mdeokuno as eokuno,mdlastno as lastno from sysfile where id=1",
    "update sysfile set lastno=? where id=1",
    "update sysfile set dlastno=? where id=1",
    "update sysfile set mdlastno=? where id=1",
    "update jyuden set okurino=?,oflag=1 where denno=?",
    "select denno,okurino from jyuden where denno = ?",
    "select * from bunrui where kubun=3 and jun>0 and code<>99 order by jun,code",
    "select 1 as jj,* from bunrui where kubun=3 and code>6 and jun>0 and code<>99 union all"
    " select 3 as jj,* from bunrui where kubun=3 and code<=6 and jun>0 order by jj,jun,code",
    "select name,zip,adr1,adr2,adr3,adr4,tel,fax,ytesuu,acount1,acount2,acount3,ypkbn,rnou from sysfile where id=1",
    "select chkd from haisou where code=1",

    // label contents
    "select m.zip as zip,m.adr1 as adr1,m.adr2 as adr2,m.adr3 as adr3,m.adr4 as adr4,m.tel as tel,"
    "m.keitai as keitai,m.name as name,       jm.zip,jm.adr1,jm.adr2,jm.adr3,jm.adr4,jm.tel,jm.keitai,jm.name,"
    "       denno,d.memo as omemo,sday,haiday,htime,gift,sday,chilled  from jyuden d,member m,member jm"
    " where d.omcode = m.code   and d.mcode=jm.code   and d.denno between ? and ?   and d.denku = 0"
    "   and d.oflag = ?   and d.sday between ? and ?   and d.hcode = ? order by d.sday,d.Denno",
    "select m.zip as zip,m.adr1 as adr1,m.adr2 as adr2,m.adr3 as adr3,m.adr4 as adr4,m.tel as tel,"
    "m.keitai as keitai,m.name as name,       jm.zip,jm.adr1,jm.adr2,jm.adr3,jm.adr4,jm.tel,jm.keitai,jm.name,"
    "       denno,d.memo as omemo,sday,haiday,htime,gift,sday,chilled,total,kakitome,obikou2"
    "  from jyuden d,member m,member jm"
    " where d.omcode = m.code   and d.mcode=jm.code   and d.denno between ? and ?   and d.denku = 0"
    "   and d.oflag = ?   and d.sday between ? and ?   and d.hcode = ? order by d.sday,d.Denno",
    "select * from sysfile where id=1",
    "select name,zip,adr1,adr2,adr3,adr4,tel,otodoke from sysfile where id=1",
    "select gcode,zgname  from jyumei where denno=? order by line",
    "select name from goods where code=? and gkubun=0",
    "select line,name as gname  from jyumei as m,goods as g where m.gcode=g.code   and m.denno=?   and g.gkubun=0 "
    " union all select line,zgname as gname  from jyumei where denno=?   and gcode='xZa9s8d7f6Zx' order by line",
    "select hkname  from hktime where code=1   and hkcode=?",
    "select hkname from hktime where code=2 and hkcode=?",
    "select hcode,chilled,flnama,flkoware,flbin,flsakasama,flmoti,fldou,sokutatu  from jyuden where denno=?",
    "select name,zip,adr1,adr2,adr3,adr4,tel,otodoke,acount1,acount2,acount3,kanyu,ypkbn from sysfile where id=1",
    "select m.zip,m.adr1,m.adr2,m.adr3,m.adr4,m.name,m.tel,m.keitai,"
    "       jm.zip,jm.adr1,jm.adr2,jm.adr3,jm.adr4,jm.name,jm.tel,jm.keitai,"
    "  gift,haiday,htime,saizu,hakosaizu,rcode  from jyuden as d,member as m,member as jm"
    " where d.omcode=m.code   and d.mcode = jm.code   and denno=?",
    "select m.zip,m.adr1,m.adr2,m.adr3,m.adr4,m.name,m.tel,m.keitai,"
    "       jm.zip,jm.adr1,jm.adr2,jm.adr3,jm.adr4,jm.name,jm.tel,jm.keitai,"
    "  gift,haiday,htime,saizu,hakosaizu,rcode,jday,total,kakitome,utax  from jyuden as d,member as m,member as jm"
    " where d.omcode=m.code   and d.mcode = jm.code   and denno=?",
    "select name,zip,adr1,adr2,adr3,adr4,tel,acount1,acount2,acount3,kanyu from sysfile where id=1",
    "select mdsdcode from sysfile where id=1",

    // postal transfer slips
    "select * from offset where kubun = 2 and code = 1",
    "select acount1,acount2,acount3,kanyu,shounin1,shounin2,rnou from sysfile where id=1",
    "select *  from jyuden d,member m where d.omcode=m.code   and d.denno between ? and ?   and d.denku=0"
    "   and d.uflag=0   and d.sday between ? and ?   and d.hcode=?   and d.pcode=1 order by d.sday,d.Denno",
    "update jyuden set uflag = 1 where denno = ?",

    // delivery notes
    "select 1 as jj,* from bunrui where kubun=3 and jun>0  union all select 2 as jj,* from bunrui where kubun=3 "
    "and jun=0 order by jj,jun,code",
    "select 1 as jj,* from bunrui where kubun=3 and code>6 and jun>0 union all"
    " select 2 as jj,* from bunrui where kubun=3 and code>6 and jun=0 union all"
    " select 3 as jj,* from bunrui where kubun=3 and code<=6 and jun>0 union all"
    " select 4 as jj,* from bunrui where kubun=3 and code<=6 and jun=0 order by jj,jun,code",
    "select code,name from bunrui where kubun = 5 and code not in(1,2,4,99) and jun>0 order by code",
    "select denno,mcode,omcode,pcode  from jyuden where denku=0   and denno between ? and ? and sout=1 and nflag=?"
    "   and sday between ? and ? and hcode=? order by hcode,sday,denno",
    "select denno,mcode,omcode,pcode  from jyuden where denku=0   and denno between ? and ? and nout=1 and n2flag=?"
    "   and sday between ? and ? order by sday,denno",
    "select * from testprn where prno=1 order by prno",
    "select denno,mcode,omcode,pcode from testprn where prno=1",
    "update jyuden set nflag=1 where denno=?",
    "update jyuden set n2flag=1 where denno=?",
    "select 1 as kbn,d.denno as ddenno,m.line as line,d.mcode as jmcode,jm.name as jmname,jm.zip as jmzip,"
    "jm.adr1 as jmadr1,jm.adr2 as jmadr2,jm.adr3 as jmadr3,jm.adr4 as jmadr4,jm.tel as jmtel,jm.keitai as jmktel,"
    "jm.sex as jmsex,jm.mail as jmail,jm.kmail as jmkmail,d.omcode as omcode,om.name as omname,om.zip as omzip,"
    "om.adr1 as omadr1,om.adr2 as omadr2,om.adr3 as omadr3,om.adr4 as omadr4,om.tel as omtel,om.keitai as omktel,"
    "om.sex as omsex,d.jday as jday,d.sday as sday,m.gcode as gcode,m.suu as suu,m.tanka as tanka,m.total as total,"
    "d.memo2 as dmemo1,d.nbikou2 as dmemo2,d.total as dtotal,d.taxtotal as taxtotal,d.pcode as pcode,"
    "m.zgname as gname  from jyuden d,jyumei m,member jm,member om where d.denno=m.denno   and d.mcode=jm.code"
    "   and d.omcode=om.code   and d.denno=? order by m.line",
    "select name,unit from goods where code=?",
    "select * from nouhin2 where code=? and kubun=1",
    "select * from nouhin2 where code=? and kubun=0",
    "select name from bunrui where kubun=1 and code=?",
    // delivery-note CSV: goods lines joined with goods, free-text lines from the line itself
    "select 1 as kbn,d.denno as ddenno,m.line as line,d.mcode as jmcode,jm.name as jmname,jm.zip as jmzip,"
    "jm.adr1 as jmadr1,jm.adr2 as jmadr2,jm.adr3 as jmadr3,jm.adr4 as jmadr4,jm.tel as jmtel,"
    "d.omcode as omcode,om.name as omname,om.zip as omzip,om.adr1 as omadr1,om.adr2 as omadr2,om.adr3 as omadr3,"
    "om.adr4 as omadr4,om.tel as omtel,d.jday as jday,d.sday as sday,m.gcode as gcode,m.suu as suu,"
    "m.tanka as tanka,m.total as total,d.memo2 as dmemo1,d.nbikou2 as dmemo2,d.total as dtotal,"
    "d.taxtotal as dtax,memo3,dbikou2,d.memo as omemo,obikou2,g.name as gname,g.unit as unit"
    "  from jyuden d,jyumei m,member jm,member om,goods g where d.denno=m.denno   and d.mcode=jm.code"
    "   and d.omcode=om.code   and d.denno=?   and m.gcode=g.code"
    " union all "
    "select 1 as kbn,d.denno as ddenno,m.line as line,d.mcode as jmcode,jm.name as jmname,jm.zip as jmzip,"
    "jm.adr1 as jmadr1,jm.adr2 as jmadr2,jm.adr3 as jmadr3,jm.adr4 as jmadr4,jm.tel as jmtel,"
    "d.omcode as omcode,om.name as omname,om.zip as omzip,om.adr1 as omadr1,om.adr2 as omadr2,om.adr3 as omadr3,"
    "om.adr4 as omadr4,om.tel as omtel,d.jday as jday,d.sday as sday,m.gcode as gcode,m.suu as suu,"
    "m.tanka as tanka,m.total as total,d.memo2 as dmemo1,d.nbikou2 as dmemo2,d.total as dtotal,"
    "d.taxtotal as dtax,memo3,dbikou2,d.memo as omemo,obikou2,m.zgname as gname,'' as unit"
    "  from jyuden d,jyumei m,member jm,member om where d.denno=m.denno   and d.mcode=jm.code"
    "   and d.omcode=om.code   and d.denno=?   and m.gcode='xZa9s8d7f6Zx' order by line",
    "update jyuden set nflag=1,n2flag=1 where denno=?",
    "select img_path from nouhin where id=1",
    "select * from nouhin where id=1",
    "select jname,tel,minus,oheader1,oheader2,no2,hkbn0,hkbn1,hkbn2,hkbn3,hkbn4,hkbn5,hkbn6,outnaire,img_path "
    "from nouhin where id=1",
    "select naire1,naire2,naire3,naire4,naire5,naire6,naire7,naire8,naire9,naire10,naire11,naire12 from sysfile "
    "where id=1",
    "select * from nouhin2 where code=? and kubun=?",
    "select title,header1,header12,footer1,footer5 from nouhin2",

    // print offsets
    "select [top],left,hight from offset where kubun = ? and code = ?",
    "select * from offset where kubun = ? And code = ?",

    // tracking-number entry
    "select * from bunrui where kubun=3 and jun>0 and code not in(6,9,10,15,16,17,18,99) order by jun,code",
    "select denno,okurino,sday,otherkbn,otherno,zip,adr1,adr2,adr3,adr4,name,tel,keitai from jyuden d, member m "
    " where d.omcode=m.code and sday between ? and ? and denno between ? and ? and denku=0 and hcode=?"
    " and trim(okurino)=''order by sday,denno",
    "select denno,okurino,sday,otherkbn,otherno,zip,adr1,adr2,adr3,adr4,name,tel,keitai from jyuden d, member m "
    " where d.omcode=m.code and sday between ? and ? and denno between ? and ? and denku=0 and hcode=?"
    " and trim(okurino)<>''order by sday,denno",
    "select oflag,hikiday,kouday,matomeday,cday,nphaisou from jyuden where denno=?",

    // payments
    "select * from bunrui where kubun=1 and jun>0 order by jun",
    "select * from jyuden where denno > ? order by denno",
    "select * from jyuden where denno < ? order by denno desc",
    "select inmoney from sysfile where id=1",
    "select * from inmoney where denno = ? order by nday",
    "select max(sdate) from inmoney where denno = ?",
    "select * from inmoney where denno = ? and nday = ?",
    "select denno,nday,pcode,money,inflag,bikou,sdate from inmoney",
    "select * from cdai where mcode = ? and day = ? and kubun = 3 and denno = ? and line = 1",
    "delete * from cdai where denno = ? and  kubun = 3",

    // returns
    "select name,unit,gkubun,tkubun,zkubun,kakuho from goods where code = ?",
    "select inmoney,zaiko from sysfile",
    "select mcode from jyuden where denno = ?",
    "select inmoney from member where code = ?",
    "SELECT denno,denku,hday,sdateHen,mcode,total,pcode,cuketuke FROM jyuden WHERE denno = ?",
    "select * from cdai where mcode = ? and day = ? and kubun = 2 and denno = ? and line = ?",
    "delete * from gdai where denno = ? and kubun = 2 ",
    "select sum(st) as stl from (select 1,sum(total) as st from jyuden where denku=0 and denno=? union all"
    " select 2,sum(money)*-1 from inmoney where denno and denno=?)",
    "delete * from inmoney where denno = ? and pcode=5",
    "select count(*) from inmoney where denno = ?",
    "select count(*) from inmoney where denno = ? and nday=?",
    "delete * from cdai where mcode=? and day=? and kubun = 3 and denno=? and line=1",
    "delete * from cdai where denno=? and kubun=3 and day=?",

    // customer ledger
    "SELECT code,name,inmoney,kana,zip,adr1,adr2,adr3,adr4,tel,keitai,memo,dmflg FROM member WHERE Code = ?",
    "SELECT mno,maxline,inmoney FROM Sysfile WHERE Id = 1",
    "SELECT code,name,inmoney,kana,zip,adr1,adr2,adr3,adr4,tel,keitai,memo,dmflg FROM member WHERE Code > ? "
    "ORDER BY Code",
    "SELECT code,name,inmoney,kana,zip,adr1,adr2,adr3,adr4,tel,keitai,memo,dmflg FROM member WHERE Code < ? "
    "ORDER BY Code desc",
    "select hcode from jyuden where denno=?",
    "select day,denno from cdai where mcode = ? and day between 0 and ? and kubun = 0 group by day,denno "
    "order by day desc,denno desc",
    "select kubun,day,denno,line from cdai where denno = ? and kubun in(0,2) order by day,kubun,denno,line",
    "select gcode,suu,tanka,total,zgname from jyumei where denno=? and line=?",
    "select kubun,denno from cdai where mcode = ? and kubun in(0,2) group by kubun,denno",
    "select total from jyuden where denno = ?",
    "select sum(money) as imoney from inmoney where denno = ?",
    "SELECT inmoney,maxline FROM Sysfile WHERE Id = 1",

    // zone lookup (main file side)
    "select rcode_now from yupackfile where id=1",
    "select zip from sysfile where id=1",

    // customer, goods, slip lookups
    "select mno,maxline from sysfile where id = 1",
    "SELECT code,kana,name,zip,adr1,adr2,adr3,adr4,tel,keitai,dmflg,mail,kmail FROM Member WHERE code >= ?"
    " and (Stel LIKE ? or sktel like ?) and skana LIKE ? and sname LIKE ? and (adr1 & adr2 & adr3 & adr4 LIKE ?)"
    " and zip LIKE ? and (mail LIKE ? or kmail LIKE ?) and (memo LIKE ?) order by code",
    "select name from bunrui where kubun = 4 and code = ?",
    "select gno,maxline from sysfile where id = 1",
    "SELECT goods.code AS code,goods.kana AS kana,goods.name AS gname, goods.unit AS unit,goods.stop AS stop,"
    "goods.bunrui AS bcode, goods.gkubun AS gkubun,goods.zkubun AS zkubun,goods.tkubun AS tkubun,"
    " goods.tanka1 AS tanka1,goods.tanka2 AS tanka2,goods.tanka3 AS tanka3 FROM goods WHERE goods.code >=?"
    " and goods.gkubun=? and goods.zkubun=0 and bunrui=? and goods.stop=0 and goods.skana LIKE ?"
    " and goods.sname LIKE ? union all select '' as code,'' as kana,zgname as gname,'' as unit,0 as stop,"
    "0 as bcode,0 as gkubun,1 as zkubun,1 as tkubun,0 as tanka1,0 as tanka2,0 as tanka3  from jyumei"
    " where gcode='xZa9s8d7f6Zx'   and zgname like ? group by zgname order by code",
    "SELECT goods.code AS code,goods.kana AS kana,goods.name AS gname, goods.unit AS unit,goods.stop AS stop,"
    "goods.bunrui AS bcode, goods.gkubun AS gkubun,goods.zkubun AS zkubun,goods.tkubun AS tkubun,"
    " goods.tanka1 AS tanka1,goods.tanka2 AS tanka2,goods.tanka3 AS tanka3 FROM goods WHERE goods.code like ?"
    " order by code",
    "select goods.code AS code,goods.kana AS kana,na AS gname, goods.unit AS unit,goods.stop AS stop,"
    "goods.bunrui AS bcode, goods.gkubun AS gkubun,goods.zkubun AS zkubun,goods.tkubun AS tkubun,"
    " goods.tanka1 AS tanka1,goods.tanka2 AS tanka2,goods.tanka3 AS tanka3,ct from ("
    "select name as na,count(*) as ct from ( select name from goods where name like? union all"
    " select name from goods where name like?) group by name) dummy,goods where goods.name=dummy.na"
    " order by ct desc",
    "select code,name from bunrui where kubun = 4 and code > ? order by code",
    "select code,name from bunrui where kubun = 4 and code < ? order by code desc",
    "select * from bunrui where Kubun = 4 and code = ?",
    "select name from member where code = ?",
    "SELECT mno,maxline,rnou FROM Sysfile WHERE Id = 1",
    "select denno,jday,sday,mcode,hcode,okurino,total,denku,nday,omcode,cuketuke from jyuden where denno >= ?"
    " and sday >= ? and jday >= ? and (jday >= ? or sday >= ?) and mcode = ? and omcode = ? and hcode = ?"
    " and okurino like ? and cuketuke like ? and total between ? and ? and otherkbn='yahoo' and otherno like ?"
    " order by denno",
    "select denno,jday,sday,mcode,hcode,okurino,total,denku,nday,omcode,cuketuke from jyuden where denno > 0"
    " and (otherkbn='user' or otherkbn='wiz') and otherno like ? order by denno",

    // code-list popup
    "select * from baitai where code >= ? order by code",
    "select * from baitai order by code desc",
    "select * from bunrui where kubun = ? and code >= ? order by kubun,code",
    "select * from inmoney where denno = ? order by nday",
    "select * from card where code >= ? order by code",
    "select * from card order by code",
    "select code,name,ryaku from card",
    "select denno,day from siiden where denno >= ? order by denno",
    "select denno,day from siiden order by denno",
    "select denno,day from tanaden where denno >= ? order by denno",
    "select denno,day from tanaden order by denno",
    "select * from nouhin where code >= ? order by code",
    "select * from nouhin order by code desc",
    "select code,oheader1,oheader2 from nouhin",
    "select dmcode,name from dmmst order by dmcode",
    "select * from bikou where kubun = ? order by code",
    "select * from hktime where code = ? and hkcode>=? order by hkcode",
    "select * from hktime order by code",
    "select r.day, i.adr1 from (select rcode,day from chryoukin group by rcode,day) as r, chitai as i"
    " where r.rcode = i.rcode and r.rcode = ? and r.day >= ? and i.code = 0"
    " group by r.rcode, r.day, i.adr1 order by r.rcode, r.day, i.adr1",
    "select rcode,day,ryoukin,sbetu from chryoukins",
    "select code,name,skbn from mailbody where kubun=? and code>? order by code",
    "select * from webmemo where code >= ? order by code",
    "select maxline from sysfile where id = 1",
    "select jday,renban from jyucard where denno=?",
};

// Statements of the postal dictionary.
const char* const kZipdbStatements[] = {
    "select jis from zipdb where zip=?",
    "select chno from charge_size where mno=? and ono=?",
    "select adr1,adr2 from zipdb where zip=?",
    "select chno from charge_weight where mno=? and ono=?",
    "select adr1,min(jis) from zipdb group by adr1 order by min(jis)",
    "select adr2,min(jis) from zipdb where jis between ? and ? group by adr2 order by min(jis)",
    "select kana3,adr3,zip from zipdb where jis = ? order by zip,kana3",
    "select kana3,adr3,zip from zipdb where jis = ? order by kana3,zip",
    "select * from zipdb where zip = ? order by zipsubno",
    "select package,version,loaded from zipsource",
};

// Builds one parameter per '?' in the text, each the integer 1; "select * from hktime where code=?
// and hkcode=?" gets two values. The tests here check only that a statement runs against the
// schema, so any value that binds serves for every placeholder.
Params placeholders(const std::string& sql) {
    return Params(static_cast<size_t>(std::count(sql.begin(), sql.end(), '?')), Value(1));
}

// Opens a separate connection straight to a file of the data folder, without fnOpenDB; a failed
// open is recorded with the path and error, and the connection is still returned so the test goes
// on and reports its own failures.
std::shared_ptr<Connection> openFile(const std::string& path) {
    auto c = makeConnection("");
    std::string err;
    if (!c->open("provider=SQLite;Data Source=" + path, err)) ADD_FAILURE() << path << ": " << err;
    return c;
}

// Every shape of kMainStatements must run through fnExecSql on connection 1, the route the program
// itself takes, so Jet forms in the list such as 'delete *', [top] and & between columns are
// translated before the engine sees them. A non-empty return is the engine's error and is reported
// with the statement.
TEST(Schema, EveryStatementOfTheMainDatabaseRunsOnAFreshFile) {
    // Each schema test builds its own TempHome and calls initData, so it starts from freshly made
    // files.
    TempHome home;
    home.initData();
    // The assertion stops the test if connection 1 cannot be opened, since every statement below
    // runs on it.
    ASSERT_TRUE(fnOpenDB(1));
    // EXPECT rather than ASSERT inside the loop, so a failing statement does not stop it and one
    // run lists every broken shape.
    for (const char* sql : kMainStatements) {
        Recordset rs;
        // Inside a transaction that is rolled back, so that the statements
        // that write leave the file as the next one expects it: empty.
        Transaction tx(*gcnData);
        // A failed begin stops the test with its reason, since a statement run outside the
        // transaction would keep its writes and change what the later statements find.
        ASSERT_TRUE(tx.ok()) << tx.error();
        // With 1 bound to every ?, a statement such as "update sysfile set lastno=? where id=1"
        // runs with lastno = 1, and the rollback at the end of the pass undoes whatever it
        // changed.
        EXPECT_EQ(fnExecSql(rs, sql, 1, placeholders(sql)), "") << sql;
    }
}

// The postal statements run on their own file, zipdb.dat, through the connection's execute with no
// Jet translation, so the texts in kZipdbStatements must already be plain SQL. Each failure names
// the statement and the engine's message, and the loop goes on with the rest.
TEST(Schema, EveryStatementOfThePostalDictionaryRunsOnAFreshFile) {
    TempHome home;
    home.initData();
    // openFile records a failed open but returns the connection, so each execute below then
    // reports its own failure.
    auto c = openFile(home.file("zipdb.dat"));
    for (const char* sql : kZipdbStatements) {
        QueryResult r;
        std::string err;
        EXPECT_TRUE(c->execute(sql, placeholders(sql), r, err)) << sql << ": " << err;
    }
}

TEST(Schema, AStatementNamingAMissingColumnFails) {
    // The check above only means something if the engine refuses unknown names.
    TempHome home;
    home.initData();
    ASSERT_TRUE(fnOpenDB(1));
    Recordset rs;
    // An unknown column and an unknown table must each give a non-empty error from fnExecSql; if
    // either returned "", the shape checks above would pass for any table and column name.
    EXPECT_NE(fnExecSql(rs, "select nosuchcolumn from jyuden", 1), "");
    EXPECT_NE(fnExecSql(rs, "select * from nosuchtable", 1), "");
}

TEST(Schema, FreshFilesCarryTheirKindAndNewestVersion) {
    TempHome home;
    home.initData();
    // The binding walks both files of a fresh folder with the kind each must carry: data1.dat as
    // DbKind::Main and zipdb.dat as DbKind::Zipdb.
    for (auto [file, kind] : {std::pair{"data1.dat", DbKind::Main}, std::pair{"zipdb.dat", DbKind::Zipdb}}) {
        auto c = openFile(home.file(file));
        QueryResult r;
        std::string err;
        // tnm_schema must hold exactly one row whose kind equals dbKindName of the expected kind
        // and whose version equals the last entry of migrationsOf, so a fresh file starts at the
        // newest version with no step left to apply.
        ASSERT_TRUE(c->execute("select kind, version from tnm_schema", {}, r, err)) << err;
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0][0].toText(), dbKindName(kind));
        EXPECT_EQ(r.rows[0][1].toInt(), migrationsOf(kind).back().version);
    }
}

// Keys, defaults and case rules the screens rely on.
TEST(Schema, KeysRefuseDuplicatesAndCodesCompareWithoutCase) {
    TempHome home;
    home.initData();
    // The test writes through a direct connection to data1.dat rather than fnOpenDB, so the keys
    // and comparisons checked are the file's own.
    auto c = openFile(home.file("data1.dat"));
    std::string err;
    // The customer code is stored with its leading spaces as given; the same text is matched later
    // against member.code in the join.
    ASSERT_TRUE(execSimple(*c, "insert into jyuden (denno, mcode) values (1, ?)", {Value("         abc")}, &err)) << err;
    // A second workstation reserving the same slip number must fail.
    EXPECT_FALSE(execSimple(*c, "insert into jyuden (denno) values (1)"));
    ASSERT_TRUE(execSimple(*c, "insert into jyumei (denno, line, gcode) values (1, 1, 'G1')", {}, &err)) << err;
    EXPECT_FALSE(execSimple(*c, "insert into jyumei (denno, line) values (1, 1)"));
    // A second payment row for slip 1 on the same day is refused, so the pair denno, nday is
    // unique.
    ASSERT_TRUE(execSimple(*c, "insert into inmoney (denno, nday, money) values (1, 20240101, 5)", {}, &err)) << err;
    EXPECT_FALSE(execSimple(*c, "insert into inmoney (denno, nday) values (1, 20240101)"));
    // kubun 3 with code 11 is refused twice but code 11 under kubun 4 is accepted: a code is
    // unique only within its kubun.
    ASSERT_TRUE(execSimple(*c, "insert into bunrui (kubun, code, name) values (3, 11, 'x')", {}, &err)) << err;
    EXPECT_FALSE(execSimple(*c, "insert into bunrui (kubun, code) values (3, 11)"));
    EXPECT_TRUE(execSimple(*c, "insert into bunrui (kubun, code) values (4, 11)"));
    // This code differs from the next insert's only in case; that insert failing shows member
    // codes compare without case.
    ASSERT_TRUE(execSimple(*c, "insert into member (code, mail) values ('         ABC', 'Taro@Example.JP')", {}, &err))
        << err;
    EXPECT_FALSE(execSimple(*c, "insert into member (code) values ('         abc')"));  // same code, other case

    QueryResult r;
    ASSERT_TRUE(c->execute("select d.denno from jyuden d, member m where d.mcode = m.code and m.mail = ?",
                           {Value("taro@example.jp")}, r, err))
        << err;
    EXPECT_EQ(r.rows.size(), 1u);

    // Defaults: numbers 0 and texts '' where a row is written column by column.
    ASSERT_TRUE(c->execute("select denku, total, okurino, memo, sdate from jyuden where denno = 1", {}, r, err)) << err;
    ASSERT_EQ(r.rows.size(), 1u);
    // denku and total were never set, yet read as integer 0, not null.
    EXPECT_TRUE(r.rows[0][0].isInt());
    EXPECT_EQ(r.rows[0][0].toInt(), 0);
    EXPECT_EQ(r.rows[0][1].toInt(), 0);
    // Columns 2 to 4 are okurino, memo and sdate, each read as empty text.
    for (int i = 2; i < 5; ++i) {
        EXPECT_TRUE(r.rows[0][static_cast<size_t>(i)].isText()) << i;
        EXPECT_EQ(r.rows[0][static_cast<size_t>(i)].toText(), "");
    }
}

// Fractions set through fnSetField must come back unrounded from offset and from jyumei.
TEST(Schema, DecimalColumnsKeepTheirFraction) {
    TempHome home;
    home.initData();
    ASSERT_TRUE(fnOpenDB(1));
    Recordset rs;
    // The key columns are set explicitly so that, when fnAddNewRs gives a new row, the inserted
    // row matches the select used to read it back.
    fnAddNewRs(rs, "select * from offset where kubun = 0 and code = 11", 1);
    ASSERT_TRUE(fnSetField(rs, "kubun", "0"));
    ASSERT_TRUE(fnSetField(rs, "code", "11"));
    // top is set under its plain name even though the read below brackets it as [top].
    ASSERT_TRUE(fnSetField(rs, "top", "-2.5"));
    ASSERT_TRUE(fnSetField(rs, "left", "1.5"));
    ASSERT_EQ(fnUpdateRs(rs), "");
    fnAddNewRs(rs, "select * from jyumei where denno = 1 and line = 1", 1);
    ASSERT_TRUE(fnSetField(rs, "denno", "1"));
    ASSERT_TRUE(fnSetField(rs, "line", "1"));
    ASSERT_TRUE(fnSetField(rs, "stanka", "123.45"));
    ASSERT_EQ(fnUpdateRs(rs), "");

    // The bracketed [top] is read under the plain name top; hight, never set, reads "0".
    fnOpenRs(rs, "select [top],left,hight from offset where kubun = 0 and code = 11", false, 1);
    EXPECT_EQ(fnGetField(rs, "top"), "-2.5");
    EXPECT_EQ(fnGetField(rs, "left"), "1.5");
    EXPECT_EQ(fnGetField(rs, "hight"), "0");
    fnOpenRs(rs, "select stanka from jyumei where denno = 1 and line = 1", false, 1);
    // stanka keeps both decimal places.
    EXPECT_EQ(fnGetField(rs, "stanka"), "123.45");
}

TEST(Schema, TheOperationLogTakesItsSixValuesByPosition) {
    TempHome home;
    home.initData();
    auto c = openFile(home.file("data1.dat"));
    std::string err;
    // The insert names no columns, so the six values bind in the table's column order, the same
    // form the program's log statement in kMainStatements uses.
    ASSERT_TRUE(execSimple(*c, "insert into operatlog values(?,?,?,?,?,?)",
                           {Value("PC1"), Value("taro"), Value("受注伝票"), Value(2), Value("2024/01/31 10:00:00"),
                            Value("受注番号:1")},
                           &err))
        << err;
    QueryResult r;
    ASSERT_TRUE(c->execute("select * from operatlog", {}, r, err)) << err;
    // Six names means the table has exactly six columns; with one more, the positional insert of
    // six values would no longer run.
    ASSERT_EQ(r.names.size(), 6u);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toText(), "PC1");
    EXPECT_EQ(r.rows[0][1].toText(), "taro");
    EXPECT_EQ(r.rows[0][2].toText(), "受注伝票");
    // The fourth value keeps its integer type rather than becoming text.
    EXPECT_TRUE(r.rows[0][3].isInt());
    EXPECT_EQ(r.rows[0][3].toInt(), 2);
    EXPECT_EQ(r.rows[0][4].toText(), "2024/01/31 10:00:00");
    EXPECT_EQ(r.rows[0][5].toText(), "受注番号:1");
}

TEST(Schema, LookupsUseTheirIndexes) {
    TempHome home;
    home.initData();
    auto c = openFile(home.file("data1.dat"));
    struct Case {
        const char* sql;
        const char* index;
    };
    // Each lookup must name the expected index in its query plan, so a search on these columns
    // does not read the whole table. The last case looks for the highest all-digit member code:
    // trim(code) must be non-empty and match no non-digit, and the plan must use member_number for
    // it.
    const Case cases[] = {
        {"select * from member where stel = '0312345678' or sktel = '0312345678'", "member_sktel"},
        {"select * from member where skana like 'ﾔﾏﾀﾞ%'", "member_skana"},
        {"select * from member where sname like 'yamada%'", "member_sname"},
        {"select * from member where mail like 'taro@%'", "member_mail"},
        {"select * from jyuden where mcode = '           1'", "jyuden_mcode"},
        {"select * from jyuden where otherkbn = 'raku' and otherno = '1'", "jyuden_other"},
        {"select denno from jyuden where okurino = '123456789012'", "jyuden_okurino"},
        {"select day, denno from cdai where mcode = '           1' and day between 0 and 20240101", "cdai_mcode"},
        {"select * from cdai where denno = 1 and kubun = 0", "cdai_denno"},
        {"select * from gdai where gcode = 'A' and day <= 20240101 and kubun = 9", "gdai_gcode"},
        {"select * from jyumei where gcode = 'A'", "jyumei_gcode"},
        {"select max(cast(trim(code) as integer)) as maxcode from member "
         "where trim(code) <> '' and trim(code) not glob '*[^0-9]*'",
         "member_number"},
    };
    for (const auto& k : cases) {
        QueryResult r;
        std::string err;
        // Prefixed with 'explain query plan', the text returns the plan instead of running the
        // query; an error names the statement.
        ASSERT_TRUE(c->execute(std::string("explain query plan ") + k.sql, {}, r, err)) << k.sql << ": " << err;
        std::string plan;
        // The last column of each plan row holds its description; rows are joined by newlines so
        // the whole plan prints with a failure.
        for (const auto& row : r.rows) plan += row.back().toText() + "\n";
        EXPECT_NE(plan.find(k.index), std::string::npos) << k.sql << "\n" << plan;
    }
}

// ---- upgrading an older file --------------------------------------------

TEST(SchemaUpgrade, ANewerMigrationIsAppliedAndKeepsEveryRow) {
    TempHome home;
    home.initData();
    auto c = openFile(home.file("data1.dat"));
    std::string err;
    // A member and one of their slips are written at the current version so the upgrade can be
    // checked to keep both.
    ASSERT_TRUE(execSimple(*c, "insert into member (code, name) values ('           1', '山田太郎')", {}, &err)) << err;
    ASSERT_TRUE(execSimple(*c, "insert into jyuden (denno, mcode, total) values (7, '           1', 1080)", {}, &err))
        << err;

    // The list a later release ships: today's migrations and one that adds.
    std::vector<Migration> next = mainMigrations();
    // The added step takes the version after the last shipped one and adds a column with default 0
    // plus an index on it; since the file already carries every shipped version, only this step is
    // left to run.
    next.push_back({next.back().version + 1,
                    "alter table member add column point integer default 0;"
                    "create index member_point on member (point);"});
    ASSERT_TRUE(applyMigrations(*c, next, err)) << err;
    // schemaVersion now reports the added step's version.
    EXPECT_EQ(schemaVersion(*c), next.back().version);

    QueryResult r;
    ASSERT_TRUE(c->execute("select code, name, point from member", {}, r, err)) << err;
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][1].toText(), "山田太郎");
    // The member row written before the upgrade gets the new column's default 0.
    EXPECT_EQ(r.rows[0][2].toInt(), 0);
    ASSERT_TRUE(c->execute("select total from jyuden where denno = 7", {}, r, err)) << err;
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1080);

    // Opened again by the same release: nothing left to do.
    ASSERT_TRUE(applyMigrations(*c, next, err)) << err;
    // The version is unchanged, so the step was not applied a second time.
    EXPECT_EQ(schemaVersion(*c), next.back().version);
}

TEST(SchemaUpgrade, AFailingMigrationLeavesTheFileAsItWas) {
    TempHome home;
    home.initData();
    auto c = openFile(home.file("data1.dat"));
    std::string err;
    ASSERT_TRUE(execSimple(*c, "insert into goods (code, name) values ('A1', 'りんご')", {}, &err)) << err;
    const int before = schemaVersion(*c);

    std::vector<Migration> next = mainMigrations();
    // The new step creates a table and then alters one that does not exist, so it fails after its
    // first statement has run.
    next.push_back({before + 1, "create table extra (x integer); alter table nosuchtable add column y integer;"});
    EXPECT_FALSE(applyMigrations(*c, next, err));
    // The failure returns false and err names the failing version, before + 1.
    EXPECT_NE(err.find(std::to_string(before + 1)), std::string::npos) << err;

    // The version stays where it was, the table made by the step's first statement is gone, and
    // the goods row written earlier is intact.
    EXPECT_EQ(schemaVersion(*c), before);
    QueryResult r;
    EXPECT_FALSE(c->execute("select * from extra", {}, r, err));  // the half-done step was rolled back
    ASSERT_TRUE(c->execute("select name from goods where code = 'A1'", {}, r, err)) << err;
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toText(), "りんご");
}

TEST(SchemaUpgrade, AFileOfANewerReleaseIsRefused) {
    TempHome home;
    home.initData();
    auto c = openFile(home.file("data1.dat"));
    std::string err;
    // The file is marked one version past the newest migration this build knows.
    const int newer = mainMigrations().back().version + 1;
    ASSERT_TRUE(execSimple(*c, "update tnm_schema set version = ?", {Value(newer)}, &err)) << err;
    // upgradeSchema refuses the file with an error naming that version and leaves the stored
    // version as it was rather than lowering it.
    EXPECT_FALSE(upgradeSchema(*c, err));
    EXPECT_NE(err.find(std::to_string(newer)), std::string::npos) << err;
    EXPECT_EQ(schemaVersion(*c), newer);
}

TEST(SchemaUpgrade, AFileWithoutSchemaTableIsLeftAlone) {
    TempHome home;
    auto c = makeConnection("");
    std::string err;
    // The connection string carries create=1 and initData is never called, so the file holds only
    // what this test writes and no tnm_schema table.
    ASSERT_TRUE(c->open("provider=SQLite;create=1;Data Source=" + home.file("old.dat"), err)) << err;
    ASSERT_TRUE(execSimple(*c, "create table member (code text)", {}, &err)) << err;
    // upgradeSchema succeeds on such a file without changing it.
    EXPECT_TRUE(upgradeSchema(*c, err)) << err;
    QueryResult r;
    // sqlite_master lists every table of the file, so a created tnm_schema or any migration's
    // table would show up next to member.
    ASSERT_TRUE(c->execute("select name from sqlite_master where type='table'", {}, r, err)) << err;
    std::set<std::string> tables;
    for (const auto& row : r.rows) tables.insert(row[0].toText());
    EXPECT_EQ(tables, std::set<std::string>{"member"});
}

}  // namespace
}  // namespace momiji::data
